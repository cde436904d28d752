#include "platform/run_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t random_part = 6;
constexpr std::string_view name_letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string random_name(std::string_view prefix)
{
    unsigned char bytes[random_part];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n > 0) got += static_cast<std::size_t>(n);
        else if (errno != EINTR) return {};
    }
    std::string name(prefix);
    for (unsigned char b : bytes) name += name_letters[b % name_letters.size()];
    return name;
}

bool has_run_dir_name(std::string_view name, std::string_view prefix)
{
    return name.size() == prefix.size() + random_part && name.substr(0, prefix.size()) == prefix &&
           name.find('/') == std::string_view::npos && name.substr(prefix.size()) != "." &&
           name.substr(prefix.size()) != "..";
}

// A folder as a run makes it: a real folder of this user, mode 0700.
bool is_own_private_folder(int fd)
{
    struct stat st{};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 07777) == 0700;
}

// Deletes everything inside the folder open as `fd` (which it closes):
// files and links are unlinked, never followed; folders are emptied the
// same way and removed.
void empty_directory(int fd)
{
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    for (const auto& name : names) {
        struct stat st{};
        if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            const int sub = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) empty_directory(sub);
            ::unlinkat(fd, name.c_str(), AT_REMOVEDIR);
        } else {
            ::unlinkat(fd, name.c_str(), 0);
        }
    }
    ::closedir(dir);
}

// Removes the run folder `name` of the folder open as `base_fd` when it is
// one (see is_own_private_folder) and, with `only_left_over`, no one holds it.
bool remove_named(int base_fd, const std::string& name, bool only_left_over)
{
    const int fd = ::openat(base_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = is_own_private_folder(fd) && (!only_left_over || ::flock(fd, LOCK_EX | LOCK_NB) == 0);
    if (ok) {
        const int inside = ::dup(fd);
        if (inside >= 0) empty_directory(inside);
        ok = ::unlinkat(base_fd, name.c_str(), AT_REMOVEDIR) == 0;
    }
    ::close(fd);
    return ok;
}

std::string last_name(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

RunDir::RunDir(RunDir&& other) noexcept
    : base_fd_(std::exchange(other.base_fd_, -1)), fd_(std::exchange(other.fd_, -1)),
      name_(std::exchange(other.name_, {})), path_(std::exchange(other.path_, {}))
{
}

RunDir& RunDir::operator=(RunDir&& other) noexcept
{
    if (this != &other) {
        close_fds();
        base_fd_ = std::exchange(other.base_fd_, -1);
        fd_ = std::exchange(other.fd_, -1);
        name_ = std::exchange(other.name_, {});
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

RunDir::~RunDir() { close_fds(); }

void RunDir::close_fds()
{
    if (fd_ >= 0) ::close(fd_);
    if (base_fd_ >= 0) ::close(base_fd_);
    fd_ = base_fd_ = -1;
}

RunDir RunDir::make(const BaseDir& base, std::string_view prefix, std::string& why)
{
    why.clear();
    if (!base) {
        why = "no base folder";
        return {};
    }
    RunDir d;
    d.base_fd_ = ::fcntl(base.fd(), F_DUPFD_CLOEXEC, 0);
    if (d.base_fd_ < 0) {
        why = "cannot open " + base.path();
        return {};
    }
    // Made under a name the sweep does not look at, held, then renamed to
    // its own name: a run's folder is never seen there unheld.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = random_name(prefix);
        const std::string staging = "." + random_name(prefix);
        if (name.empty() || staging.size() == 1) break;
        if (::mkdirat(d.base_fd_, staging.c_str(), 0700) != 0) {
            if (errno == EEXIST) continue;
            break;
        }
        // Nobody else may rename entries of the base folder, so the name
        // still is the folder just made.
        const int fd = ::fchmodat(d.base_fd_, staging.c_str(), 0700, 0) == 0
            ? ::openat(d.base_fd_, staging.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
            : -1;
        if (fd < 0 || !is_own_private_folder(fd) || ::flock(fd, LOCK_SH) != 0) {
            if (fd >= 0) ::close(fd);
            ::unlinkat(d.base_fd_, staging.c_str(), AT_REMOVEDIR);
            break;
        }
        if (::renameat2(d.base_fd_, staging.c_str(), d.base_fd_, name.c_str(), RENAME_NOREPLACE) != 0) {
            const int e = errno;
            ::close(fd);
            ::unlinkat(d.base_fd_, staging.c_str(), AT_REMOVEDIR);
            if (e == EEXIST) continue;
            break;
        }
        d.fd_ = fd;
        d.name_ = name;
        d.path_ = base.path() + "/" + name;
        return d;
    }
    why = "cannot make a folder in " + base.path();
    return {};
}

void RunDir::delete_files() const
{
    if (fd_ < 0) return;
    const int inside = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (inside < 0) return;
    // A duplicate shares the read position: start from the top.
    ::lseek(inside, 0, SEEK_SET);
    empty_directory(inside);
}

void RunDir::remove()
{
    if (fd_ < 0) return;
    delete_files();
    ::unlinkat(base_fd_, name_.c_str(), AT_REMOVEDIR);
    close_fds();
    name_.clear();
    path_.clear();
}

void sweep_run_dirs(const BaseDir& base, std::string_view prefix)
{
    if (!base) return;
    const int list_fd = ::openat(base.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (list_fd < 0) return;
    DIR* dir = ::fdopendir(list_fd);
    if (!dir) {
        ::close(list_fd);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir))
        if (has_run_dir_name(e->d_name, prefix)) names.emplace_back(e->d_name);
    ::closedir(dir);
    for (const std::string& name : names) remove_named(base.fd(), name, true);
}

bool remove_run_dir(std::string_view dir, std::string_view prefix)
{
    std::string why;
    const BaseDir base = BaseDir::open(why);
    if (!base) return false;
    const std::string name = last_name(dir);
    if (dir != base.path() + "/" + name || !has_run_dir_name(name, prefix)) return false;
    return remove_named(base.fd(), name, false);
}

bool hold_run_dir(std::string_view dir)
{
    // Never closed: the descriptor, and the hold with it, go when the
    // program ends.
    const int fd = ::open(std::string(dir).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) return true;
    ::close(fd);
    return false;
}

bool write_program_file_at(int dir_fd, std::string_view name, std::span<const std::uint8_t> bytes)
{
    const std::string n(name);
    const int fd = ::openat(dir_fd, n.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0700) == 0;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) ok = false;
        else done += static_cast<std::size_t>(w);
    }
    if (::close(fd) != 0) ok = false;
    if (!ok) ::unlinkat(dir_fd, n.c_str(), 0);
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
