/*
 * Picks the folder under which private folders are made and holds it open. Candidates from the
 * environment, then /tmp, are tried in order; each is opened first and judged through its
 * descriptor. The first to pass moves into a BaseDir, which owns that descriptor and closes it
 * when destroyed.
 */
#include "platform/base_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace platform {

bool is_safe_base_mode(unsigned mode, unsigned owner, unsigned me)
{
    if (!S_ISDIR(mode)) return false;
    // A sticky folder's owner may still rename anything in it.
    if (owner != me && owner != 0) return false;
    // Tested before the write bits, so root's /tmp with mode 1777 passes, while 0777 without the
    // sticky bit fails below and 0755 passes.
    if (mode & S_ISVTX) return true;
    return (mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The source is left with -1, so just one object closes the descriptor.
BaseDir::BaseDir(BaseDir&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::exchange(other.path_, {}))
{
}

BaseDir& BaseDir::operator=(BaseDir&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

BaseDir::~BaseDir()
{
    if (fd_ >= 0) ::close(fd_);
}

BaseDir BaseDir::open_first(const std::vector<std::string>& candidates, std::string& why)
{
    why.clear();
    for (const std::string& path : candidates) {
        const auto refuse = [&](const std::string& what) { why += (why.empty() ? "" : "; ") + path + " " + what; };
        if (path.empty() || path[0] != '/') {
            refuse("is not an absolute path");
            continue;
        }
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            refuse("is not a folder");
            continue;
        }
        // Judged on what was opened, so a link swapped after the check
        // changes nothing.
        struct stat st{};
        if (::fstat(fd, &st) != 0 || !is_safe_base_mode(st.st_mode, st.st_uid, ::getuid())) {
            ::close(fd);
            refuse("may be changed by other users");
            continue;
        }
        BaseDir b;
        b.fd_ = fd;
        b.path_ = path;
        // On success `why` may still hold the refusals of earlier candidates, so test the returned
        // object, not the text.
        return b;
    }
    why = "no folder to make a private folder in: " + why;
    return {};
}

BaseDir BaseDir::open(std::string& why) { return open_first(base_dir_candidates(), why); }

std::vector<std::string> base_dir_candidates()
{
    std::vector<std::string> c;
    // A variable set to an empty string is skipped like an unset one.
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"})
        if (const char* v = std::getenv(name); v && *v) c.emplace_back(v);
    c.emplace_back("/tmp");
    return c;
}

} // namespace platform
