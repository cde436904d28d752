/*
 * Holds a run folder that is deleted on destruction or replacement, and creates directory chains.
 */
#include "platform/private_dir.h"

#include "platform/console.h"

#include <sys/stat.h>

namespace platform {

PrivateDir& PrivateDir::operator=(PrivateDir&& other) noexcept
{
    // Moving onto itself must do nothing, since remove() would delete the folder being kept.
    if (this != &other) {
        remove();
        dir_ = std::move(other.dir_);
    }
    return *this;
}

PrivateDir::~PrivateDir() { remove(); }

PrivateDir PrivateDir::make(const std::string& prefix)
{
    std::string why;
    const BaseDir base = BaseDir::open(why);
    PrivateDir d;
    if (base) {
        sweep_run_dirs(base, prefix);
        d.dir_ = RunDir::make(base, prefix, why);
    }
    if (!d.is_made()) write_stderr("vorlin: " + why + "\n");
    return d;
}

bool make_directories(const std::string& path)
{
    // For "/a/b" this makes "/a", then "/a/b"; mkdir failures are ignored because the final stat
    // decides, so existing directories count as success.
    for (std::size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/') ::mkdir(path.substr(0, i).c_str(), 0755);
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace platform
