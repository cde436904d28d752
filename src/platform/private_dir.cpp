#include "platform/private_dir.h"

#include <dirent.h>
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
        if (v && *v == '/' && ::stat(v, &st) == 0 && S_ISDIR(st.st_mode)) return v;
    }
    return "/tmp";
}

} // namespace

PrivateDir::PrivateDir(PrivateDir&& other) noexcept : path_(std::exchange(other.path_, {})) {}

PrivateDir& PrivateDir::operator=(PrivateDir&& other) noexcept
{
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
    DIR* dir = ::opendir(path_.c_str());
    if (!dir) return;
    const int fd = ::dirfd(dir);
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    for (const auto& name : names) ::unlinkat(fd, name.c_str(), 0);
    ::closedir(dir);
}

void PrivateDir::remove()
{
    if (path_.empty()) return;
    delete_files();
    ::rmdir(path_.c_str());
    path_.clear();
}

} // namespace platform
