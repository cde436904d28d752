/*
 * Turns a script's path into one the host can open. Reading and writing both go through translate,
 * which swaps separators, puts the home directory in place of a drive letter and, when a root is
 * set, rebuilds the path under it; letter case is resolved after that. The root is shared by the
 * whole program, so it must be set before the first path it should cover.
 */
#include "installer/script_paths.h"

#include "platform/file.h"
#include "platform/paths.h"

namespace installer {

namespace {

std::string& confinement_root()
{
    static std::string root;
    return root;
}

bool has_drive_letter(std::string_view p)
{
    return p.size() >= 2 && p[1] == ':' &&
           ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

// Slashes for separators and the drive letter as the home directory.
std::string translate(std::string_view script_path)
{
    std::string path;
    std::string_view rest = script_path;
    if (has_drive_letter(rest)) {
        path = platform::home_dir();
        rest.remove_prefix(2);
        // "C:FOO" has no separator after the drive, so one is added to keep home and name apart;
        // "C:" alone stays the home directory.
        if (!rest.empty() && !is_separator(rest.front())) path += '/';
    }
    for (char c : rest) path.push_back(c == '\\' ? '/' : c);
    if (path.empty()) path = ".";

    const std::string& root = confinement_root();
    if (root.empty()) return path;
    // Inside the root: every component kept except ".", ".." and empty ones.
    std::string confined = root;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        // Dropped, not resolved: with root "/r", "/a/../b" becomes "/r/a/b".
        if (!part.empty() && part != "." && part != "..") confined += "/" + part;
        start = end + 1;
    }
    return confined;
}

} // namespace

bool is_separator(char c) { return c == '\\' || c == '/'; }

std::string join_path(std::string_view dir, std::string_view name)
{
    std::string joined(dir);
    // A folder of this system written with slashes goes on with one.
    const bool slashes = joined.find('/') != std::string::npos && joined.find('\\') == std::string::npos;
    if (!joined.empty() && !is_separator(joined.back())) joined += slashes ? '/' : '\\';
    joined += name;
    return joined;
}

std::string host_path(std::string_view script_path) { return platform::resolve_path(translate(script_path)); }

std::string host_path_for_writing(std::string_view script_path)
{
    const std::string path = translate(script_path);
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return path;
    // A file directly under "/" would leave an empty folder name to resolve.
    if (slash == 0) return path;
    // For "OUT/New.txt" only "OUT" is resolved; the slash stays with the name.
    return platform::resolve_path(path.substr(0, slash)) + path.substr(slash);
}

void confine_paths(std::string root)
{
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    confinement_root() = std::move(root);
}

} // namespace installer
