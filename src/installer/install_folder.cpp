/*
 * Decides where a script's files may land, by turning script paths into normalised system paths
 * and comparing those as text. enter() fixes root_ on its first accepted call after construction
 * or after confirm(), and check_copy() then measures targets against that root_. The order of
 * calls matters: a copy before a DIR is refused, and confirm() discards the root_ chosen earlier.
 * A refusal comes back as text for the user and leaves the state as it was.
 */
#include "installer/install_folder.h"

#include "installer/script_paths.h"

#include "platform/paths.h"

#include <vector>

namespace installer {

namespace {

// Works on the text alone: /a/./b/../c gives /a/c, and /../x gives /x, since a ".." with nothing
// left to pop is dropped.
std::string normal_path(std::string_view path)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out;
    for (const auto part : parts) out += "/" + std::string(part);
    return out.empty() ? "/" : out;
}

// Compares whole components, so a part that is exactly ".." counts while a name like "notes..txt"
// does not.
bool goes_up(std::string_view script_path)
{
    std::size_t start = 0;
    while (start <= script_path.size()) {
        std::size_t end = start;
        while (end < script_path.size() && !is_separator(script_path[end])) ++end;
        if (script_path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

bool is_absolute(std::string_view script_path)
{
    return (!script_path.empty() && is_separator(script_path.front())) ||
           (script_path.size() >= 2 && script_path[1] == ':');
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Why `root` is no folder to copy files into, or nullopt when it is one.
std::optional<std::string> unfit_root(const std::string& root, bool chosen_by_user)
{
    const std::string home = normal_path(platform::home_dir());
    // Home is the path and root the folder here, so this catches home itself, the folders above it
    // and "/". It comes before the chosen_by_user_ test, so a typed folder is refused too.
    if (is_in_folder(home, root))
        return "the install folder " + root + " holds the home folder; files go into a folder of their own";
    if (chosen_by_user || !is_in_folder(root, home)) return std::nullopt;
    if (is_in_folder(root, normal_path(platform::windows_dir()))) return std::nullopt;
    // With home /home/u and root /home/u/.config/x this leaves "/.config/x", where "/." marks a
    // hidden component at any depth.
    const std::string_view below = std::string_view(root).substr(home.size());
    if (below.find("/.") != std::string_view::npos)
        return "the install folder " + root + " lies in a hidden folder of the home folder";
    return std::nullopt;
}

} // namespace

std::string normal_system_path(std::string_view script_path)
{
    std::string path = host_path_for_writing(script_path);
    if (path.empty() || path.front() != '/') path = platform::current_dir() + "/" + path;
    return normal_path(path);
}

bool is_in_folder(std::string_view path, std::string_view folder)
{
    if (folder == "/") return true;
    // Requiring a slash after the prefix keeps /opt/app2 out of /opt/app.
    return path == folder || (path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
                              path[folder.size()] == '/');
}

void InstallFolder::confirm(std::string_view field)
{
    confirmed_ = normal_system_path(field);
    // An empty root_ makes the next enter() choose again, now bound by confirmed_.
    root_.clear();
    chosen_by_user_ = true;
}

std::optional<std::string> InstallFolder::enter(std::string_view script_dir)
{
    const std::string dir = normal_system_path(script_dir);
    if (root_.empty()) {
        if (!confirmed_.empty() && !is_in_folder(dir, confirmed_))
            return quoted(script_dir) + " is outside the folder chosen to install to, " + confirmed_;
        root_ = dir;
        return std::nullopt;
    }
    if (!is_in_folder(dir, root_)) return quoted(script_dir) + " is outside the install folder " + root_;
    return std::nullopt;
}

std::optional<std::string> InstallFolder::check_copy(std::string_view target_dir, std::string_view file) const
{
    if (root_.empty()) return quoted(file) + " has no install folder to go to: a DIR line names it first";
    if (goes_up(file) || is_absolute(file))
        return quoted(file) + " is not a name inside the target folder";
    const std::string target = normal_system_path(join_path(target_dir, file));
    // A name such as "." resolves to the root itself, which is a folder and no target for a file.
    if (!is_in_folder(target, root_) || target == root_)
        return quoted(file) + " is outside the install folder " + root_;
    // Checked at the copy and not in enter(), so a DIR may name such a folder as long as no file
    // goes there.
    if (auto unfit = unfit_root(root_, chosen_by_user_)) return quoted(file) + ": " + *unfit;
    return std::nullopt;
}

} // namespace installer
