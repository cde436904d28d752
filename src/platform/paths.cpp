/*
 * Works out where the program, its data and the user's settings live, using /proc/self/exe, the
 * environment and the working directory. Nothing is cached, so a changed variable or directory
 * shows in the next call. windows_dir also creates the directory it names, and change_dir alters
 * the working directory of the whole process.
 */
#include "platform/paths.h"

#include "platform/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// Makes each parent before its child: "/a/b" makes "/a", then "/a/b". Results are not checked, so
// a part that already exists does not stop the walk. Starting at 1 skips the empty path before a
// leading slash.
void make_dirs(const std::string& path)
{
    for (std::size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/') ::mkdir(path.substr(0, i).c_str(), 0755);
}

// An unset variable and an empty one look the same to the callers.
std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The root "/" keeps its slash.
std::string without_trailing_slash(std::string p)
{
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

} // namespace

std::string program_path()
{
    std::vector<char> buf(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return {};
    // readlink adds no terminating zero, so the length comes from its result.
    return std::string(buf.data(), static_cast<std::size_t>(n));
}

std::string program_dir()
{
    std::string p = program_path();
    const auto slash = p.rfind('/');
    if (slash == std::string::npos) return current_dir();
    // A program directly under the root would otherwise give an empty string.
    return slash == 0 ? "/" : p.substr(0, slash);
}

std::string windows_dir()
{
    // VORLIN_WINDIR is taken whole, without "/vorlin" added. Failing that, HOME=/home/u with no
    // XDG_DATA_HOME gives /home/u/.local/share/vorlin.
    std::string dir = env("VORLIN_WINDIR");
    if (dir.empty()) {
        std::string base = env("XDG_DATA_HOME");
        if (base.empty()) {
            const std::string home = env("HOME");
            base = (home.empty() ? std::string(".") : home) + "/.local/share";
        }
        dir = base + "/vorlin";
    }
    dir = without_trailing_slash(dir);
    make_dirs(dir);
    return dir;
}

std::string system_dir() { return program_dir(); }

std::string home_dir()
{
    const std::string home = without_trailing_slash(env("HOME"));
    return home.empty() ? std::string("/") : home;
}

std::string data_home()
{
    const std::string base = without_trailing_slash(env("XDG_DATA_HOME"));
    return base.empty() ? join_path(home_dir(), ".local/share") : base;
}

std::string config_home()
{
    const std::string base = without_trailing_slash(env("XDG_CONFIG_HOME"));
    return base.empty() ? join_path(home_dir(), ".config") : base;
}

std::vector<std::string> data_dirs()
{
    std::vector<std::string> dirs;
    const std::string list = env("XDG_DATA_DIRS");
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        const std::string dir = without_trailing_slash(list.substr(start, end - start));
        // Empty pieces are dropped and the order is kept: "/a::/b/" gives "/a" and "/b".
        if (!dir.empty()) dirs.push_back(dir);
        start = end + 1;
    }
    // The defaults also step in when the list held nothing but colons, so the result is never
    // empty.
    if (dirs.empty()) dirs = {"/usr/local/share", "/usr/share"};
    return dirs;
}

std::string current_dir()
{
    std::vector<char> buf(4096);
    while (::getcwd(buf.data(), buf.size()) == nullptr) {
        // Only a buffer that is too small is worth another try; doubling ends once it has passed 1
        // MB.
        if (errno != ERANGE || buf.size() > (1u << 20)) return ".";
        buf.resize(buf.size() * 2);
    }
    return without_trailing_slash(buf.data());
}

bool change_dir(std::string_view dir)
{
    if (dir.empty()) return false;
    return ::chdir(resolve_path(dir).c_str()) == 0;
}

std::string join_path(std::string_view dir, std::string_view name)
{
    std::string out(dir);
    // With no directory the name comes back untouched, leading slashes included; otherwise they
    // are stripped, so "/a" and "/b" join to "/a/b".
    if (out.empty()) return std::string(name);
    while (!name.empty() && (name.front() == '/' || name.front() == '\\')) name.remove_prefix(1);
    if (out.back() != '/' && out.back() != '\\') out += '/';
    out += name;
    return out;
}

} // namespace platform
