/*
 * Manages private folders that each belong to one run of the program, and offers small helpers for
 * program files and environment variables. A folder is a direct child of the private base
 * directory, named by a prefix and a random ending. A running program marks its folder as in use
 * with a file lock, which the system drops when the program ends; another run can list folders by
 * prefix, check their form and owner, and test age and lock to find those left behind. Failures
 * are reported through the return value.
 */
#include "platform/run_dir.h"

#include "platform/private_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace platform {

namespace {

// Length of the "XXXXXX" that mkdtemp fills in; is_run_dir counts on it, so the two must change
// together.
constexpr std::size_t random_part = 6;

} // namespace

std::string make_run_dir(std::string_view prefix)
{
    std::string pattern = private_base_dir() + "/" + std::string(prefix) + "XXXXXX";
    // mkdtemp writes the chosen name into its argument, so it needs a writable, terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    // mkdtemp makes the folder with mode 0700 and a name no one else has.
    if (!::mkdtemp(buf.data())) return {};
    return buf.data();
}

bool is_run_dir(std::string_view dir, std::string_view prefix)
{
    const std::string base = private_base_dir() + "/";
    // With base "/b/" and prefix "run-", only paths of 3 + 4 + 6 = 13 characters pass, such as
    // "/b/run-a1B2c3".
    if (dir.size() != base.size() + prefix.size() + random_part) return false;
    if (dir.substr(0, base.size()) != base || dir.substr(base.size(), prefix.size()) != prefix) return false;
    if (dir.substr(base.size()).find('/') != std::string_view::npos) return false;
    struct stat st{};
    // lstat does not follow a link, so a link to a folder fails the directory test.
    if (::lstat(std::string(dir).c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 07777) == 0700;
}

bool remove_run_dir(std::string_view dir)
{
    const std::string d(dir);
    // rmdir removes only an empty folder. One that is already gone counts as removed.
    if (::rmdir(d.c_str()) == 0) return true;
    struct stat st{};
    return ::lstat(d.c_str(), &st) != 0 && errno == ENOENT;
}

bool hold_run_dir(std::string_view dir)
{
    // Never closed: the descriptor, and the lock with it, go when the
    // program ends.
    const int fd = ::open(std::string(dir).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    // Does not wait: if another open descriptor holds the lock, even one in this program, the
    // result is false.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    ::close(fd);
    return false;
}

std::vector<std::string> run_dir_candidates(std::string_view prefix)
{
    std::vector<std::string> found;
    const std::string base = private_base_dir();
    const std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(base.c_str()), ::closedir);
    if (!d) return found;
    while (const dirent* e = ::readdir(d.get())) {
        const std::string_view name(e->d_name);
        // Matches the start of the name only; is_run_dir makes the full check.
        if (name.substr(0, prefix.size()) == prefix) found.push_back(base + "/" + std::string(name));
    }
    return found;
}

bool run_dir_left_over(std::string_view dir, int min_age_seconds)
{
    const int fd = ::open(std::string(dir).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    timespec now{};
    // The age limit also covers a new folder between make_run_dir and hold_run_dir, when nobody
    // holds its lock yet.
    bool left = ::fstat(fd, &st) == 0 && ::clock_gettime(CLOCK_REALTIME, &now) == 0 &&
                now.tv_sec - st.st_mtim.tv_sec >= min_age_seconds;
    // Taken only to see whether someone holds it; closing lets it go.
    left = left && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return left;
}

bool write_program_file(std::string_view path, std::span<const std::uint8_t> bytes)
{
    const std::string p(path);
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
    if (fd < 0) return false;
    // The umask can take bits away from the mode given to open, so it is set again here.
    bool ok = ::fchmod(fd, 0700) == 0;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    // A failed close can be the first sign of a failed write, so it counts too, and an incomplete
    // file is removed.
    if (::close(fd) != 0) ok = false;
    if (!ok) ::unlink(p.c_str());
    return ok;
}

bool add_run_bit(std::string_view path)
{
    const std::string p(path);
    const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        // Gives the run bit to whoever may read: 0644 has read bits 0444, shifted to 0111, which
        // makes 0755.
        const mode_t read_bits = st.st_mode & (S_IRUSR | S_IRGRP | S_IROTH);
        ok = ::fchmod(fd, (st.st_mode & 07777) | (read_bits >> 2)) == 0;
    }
    ::close(fd);
    return ok;
}

std::optional<std::string> environment(std::string_view name)
{
    const char* v = std::getenv(std::string(name).c_str());
    // An unset variable gives nullopt, one set to nothing an empty string.
    if (!v) return std::nullopt;
    return std::string(v);
}

bool set_environment(std::string_view name, std::string_view value)
{
    return ::setenv(std::string(name).c_str(), std::string(value).c_str(), 1) == 0;
}

} // namespace platform
