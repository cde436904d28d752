#include "composer/browser.h"

#include "composer/main_list.h"
#include "composer/thumbnail_find.h"

#include "resources/identifiers.h"

#include "platform/file_system.h"
#include "platform/list_box.h"
#include "platform/paths.h"
#include "platform/window.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace composer {

namespace {

std::string folded(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool ends_no_case(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && folded(text.substr(text.size() - suffix.size())) == suffix;
}

// The program's own files never appear (their Windows names and ours).
constexpr std::array<std::string_view, 6> program_files = {"vorlin.exe", "vlpak.exe", "install.exe",
                                                           "vorlin",     "vlpak",     "install"};

bool matches_mode(std::string_view name, int browse_mode, bool library)
{
    const bool picture = ends_no_case(name, ".gif") || ends_no_case(name, ".bmp");
    if (browse_mode == 2) return picture;
    return ends_no_case(name, ".mrw") || ends_no_case(name, ".exe") || ends_no_case(name, ".vln") ||
           (library && picture);
}

} // namespace

bool is_program_file(std::string_view name)
{
    const std::string f = folded(name);
    return std::find(program_files.begin(), program_files.end(), f) != program_files.end();
}

std::vector<std::string> read_listing(const std::string& folder, int browse_mode)
{
    std::vector<std::string> entries;
    if (folder != "/") entries.emplace_back("[..]");
    const std::string base = folder.substr(folder.find_last_of('/') + 1);
    const bool library = ends_no_case(base, "lib");
    for (const std::string& name : platform::read_directory(folder).value_or(std::vector<std::string>{})) {
        if (name.starts_with('.') || is_program_file(name)) continue;
        const std::string path = platform::join_path(folder, name);
        if (platform::is_directory(path)) entries.push_back("[" + name + "]");
        else if (matches_mode(name, browse_mode, library) && platform::is_regular_file(path)) entries.push_back(name);
    }
    // The list is sorted as a sorted list box sorts: letter case ignored.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const std::string& a, const std::string& b) { return folded(a) < folded(b); });
    return entries;
}

void list_directory(ComposerState& s)
{
    WindowMode& p = s.mode;
    s.list_busy = true;
    p.visual_mode = false;
    if (s.browse_mode == 0) s.browse_mode = 1;
    const std::string folder = p.working_dir.empty() ? platform::current_dir() : p.working_dir;
    platform::set_item_text(s.window, resources::control::label, std::string(browse_label_prefix) + folder);

    const std::vector<std::string> entries = read_listing(folder, s.browse_mode);
    load_lines(s, entries);
    const platform::Window list = platform::dialog_item(s.window, resources::control::main_list);
    // Entries with a picture are as high as a thumbnail; only the check is
    // made here, the pictures are decoded when their items are drawn.
    platform::list_set_redraw(list, false);
    for (int i = 0; i < static_cast<int>(entries.size()); ++i)
        if (has_thumbnail(s.thumbnails, folder, entries[i])) platform::list_set_item_height(list, i, image_item_height);
    s.list_busy = false;
    platform::list_set_redraw(list, true);
}

} // namespace composer
