/*
 * Makes, empties and removes a directory owned by one object at a time. The path is a PrivateDir's
 * whole state: empty means it owns nothing, and making, moving and removing all keep to that.
 * Emptying works from open directory descriptors and bare entry names, so deeper levels are not
 * looked up again by full path.
 */
#include "platform/private_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

namespace {

std::string base_dir()
{
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* v = std::getenv(name);
        struct stat st{};
        // A value that is unset, relative or not a directory is passed over for the next variable.
        if (v && *v == '/' && ::stat(v, &st) == 0 && S_ISDIR(st.st_mode)) return v;
    }
    return "/tmp";
}

// Deletes everything inside the directory open as `fd` (which it closes):
// files and links are unlinked, never followed; directories are emptied the
// same way and removed.
void empty_directory(int fd)
{
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    // Names are gathered first so that the directory does not change while readdir walks it.
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    for (const auto& name : names) {
        struct stat st{};
        if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            // O_NOFOLLOW makes the open fail if the entry has become a link since fstatat. The
            // recursive call closes sub.
            const int sub = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
            if (sub >= 0) empty_directory(sub);
            ::unlinkat(fd, name.c_str(), AT_REMOVEDIR);
        } else {
            ::unlinkat(fd, name.c_str(), 0);
        }
    }
    ::closedir(dir);
}

} // namespace

std::string private_base_dir() { return base_dir(); }

// The source is left with an empty path, so its destructor removes nothing.
PrivateDir::PrivateDir(PrivateDir&& other) noexcept : path_(std::exchange(other.path_, {})) {}

PrivateDir& PrivateDir::operator=(PrivateDir&& other) noexcept
{
    // Without this test a self-move would delete the object's own directory.
    if (this != &other) {
        remove();
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

PrivateDir::~PrivateDir() { remove(); }

PrivateDir PrivateDir::make(const std::string& prefix)
{
    std::string pattern = base_dir() + "/" + prefix + "XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, zero-terminated buffer.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    PrivateDir d;
    // mkdtemp makes the directory with mode 0700 and a name of its own.
    if (::mkdtemp(buf.data())) d.path_ = buf.data();
    return d;
}

void PrivateDir::delete_files() const
{
    if (path_.empty()) return;
    const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd >= 0) empty_directory(fd);
}

void PrivateDir::remove()
{
    if (path_.empty()) return;
    // rmdir takes only an empty directory, so the contents go first. The path is cleared whatever
    // the outcome, which makes a second call do nothing.
    delete_files();
    ::rmdir(path_.c_str());
    path_.clear();
}

bool make_directories(const std::string& path)
{
    for (std::size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/') ::mkdir(path.substr(0, i).c_str(), 0755);
    // The mkdir results are ignored, since existing levels fail as well; this check alone decides
    // the answer.
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace platform
