#include "composer/playlist_file.h"

#include "composer/browser.h"
#include "composer/composer_settings.h"
#include "composer/composer_state.h"
#include "composer/main_list.h"
#include "composer/playlist_text.h"

#include "resources/identifiers.h"

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/window.h"

namespace composer {

namespace {

constexpr unsigned notice = platform::box::ok | platform::box::icon_information;

// The file name without its folder (either separator) and without its
// last four characters (the extension).
std::string card_name_of(std::string_view path)
{
    // "shows/demo.mrw" gives "demo.mrw" here and "demo" after the cut. A name of four characters
    // or fewer comes out empty, as the min keeps remove_suffix within the name.
    const std::size_t sep = path.find_last_of("/\\");
    std::string_view name = sep == std::string_view::npos ? path : path.substr(sep + 1);
    name.remove_suffix(std::min<std::size_t>(4, name.size()));
    return std::string(name);
}

void show_load_notices(const PlaylistRead& read, const std::string& path)
{
    if (read.invalid_repeat) platform::message_box(invalid_repeat_text, "Vorlin", platform::box::ok | platform::box::icon_exclamation);
    if (read.lines_cut) {
        for (const std::string& line : read.lines)
            if (line.size() == max_line_length) {
                platform::message_box("Line cut to 255 characters:\n" + line, path, platform::box::ok);
                break;
            }
    }
    if (read.converted) platform::message_box(converted_text, "Vorlin", notice);
    if (read.loops_warning) platform::message_box(convert_loops_text, "Vorlin", notice);
}

} // namespace

bool load_playlist(ComposerState& s, const std::string& path)
{
    auto& p = s.mode;
    reset_player(s);
    s.insertion_index = 0;
    p.visual_mode = false;
    load_lines(s, {});
    p.working_dir = platform::current_dir();

    // Only a regular file is a playlist: a folder reads as nothing and a
    // pipe may never end.
    const std::string found = platform::resolve_path(path);
    const auto text = platform::is_regular_file(found) ? platform::read_whole_file(found) : std::nullopt;
    if (!text) {
        // An empty name asks for the folder's listing (the browser's way in);
        // a playlist that cannot be read leaves an empty list.
        if (path.empty()) list_directory(s);
        else load_lines(s, {""});
        return false;
    }

    s.browse_mode = 0;
    set_playlist_label(s, path);
    const std::string name = card_name_of(path);
    settings::write(settings::last_card, name);
    settings::write(settings::open_card, name);
    settings::write(settings::last_dir, p.working_dir);

    const PlaylistRead read = read_playlist_text(*text);
    if (read.converted) {
        // The conversion is one change that Undo can take back.
        load_lines(s, read.as_written);
        replace_all_lines(s, read.lines);
    } else {
        load_lines(s, read.lines);
    }
    select_line(s, -1);
    s.insertion_index = -1;
    p.visual_mode = read.visual;
    show_load_notices(read, path);
    s.card_saved = true;
    return true;
}

bool write_playlist(ComposerState& s, const std::string& path)
{
    if (path.size() < 3 || (path[path.size() - 3] != 'M' && path[path.size() - 3] != 'm')) {
        platform::message_box(wrong_extension_text, s.mode.card_path, platform::box::ok | platform::box::icon_stop);
        return false;
    }
    if (!platform::write_whole_file(path, playlist_file_text(all_lines(s)))) {
        platform::message_box("Unable to write above file.", path, platform::box::ok | platform::box::icon_exclamation);
        return false;
    }
    set_playlist_label(s, path);
    return true;
}

void set_playlist_label(ComposerState& s, std::optional<std::string_view> name)
{
    std::string text(playlist_label_prefix);
    std::string shown = name ? std::string(*name) : settings::read(settings::last_card) + ".MRW";
    // A name with its own folder is shown as it is.
    const bool has_folder = shown.starts_with('/') || (shown.size() > 1 && shown[1] == ':');
    if (!has_folder) text += platform::join_path(platform::current_dir(), shown);
    else text += shown;
    platform::set_item_text(main_window(s), resources::control::label, text);
}

} // namespace composer
