// The Browse commands, the double click and Cut in a listing, and Show
// Thumbnails.
#include "composer/browser.h"

#include "composer/command_table.h"
#include "composer/composer_settings.h"
#include "composer/file_commands.h"
#include "composer/help_commands.h"
#include "composer/list_commands.h"
#include "composer/main_list.h"
#include "composer/playlist_file.h"

#include "resources/identifiers.h"

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/list_box.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/paint.h"
#include "platform/paths.h"

#include <cctype>

namespace composer {

namespace cmd = resources::cmd;

namespace {

inline constexpr std::string_view no_thumbs_key = "NoThumbs";

bool ends_no_case(std::string_view text, std::string_view suffix)
{
    if (text.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

void refuse() { platform::message_box(browse_refusal_text, "Vorlin", platform::box::ok); }

// The folder the listing shows.
std::string listed_folder(const WindowMode& p)
{
    return p.working_dir.empty() ? platform::current_dir() : p.working_dir;
}

} // namespace

void browse(ComposerState& s, int command, const std::string& samples_dir)
{
    WindowMode& p = s.mode;
    if (!unsaved_card_question(s)) return;
    s.browse_mode = command == cmd::browse_images ? 2 : 1;
    if (command == cmd::browse_samples) platform::change_dir(samples_dir);
    p.working_dir = platform::current_dir();
    load_playlist(s, "");
    request_window(s, WindowRequest::show_composer);
}

void open_browsed_entry(ComposerState& s)
{
    WindowMode& p = s.mode;
    std::string text;
    const int i = get_selection(s, &text);
    if (i < 0 || text.empty()) return;
    s.insertion_index = i;
    if (const std::size_t close = text.find(']'); close != std::string::npos) {
        const std::size_t open = text.find('[');
        const std::string name = text.substr(open == std::string::npos ? 0 : open + 1,
                                             open == std::string::npos ? close : close - open - 1);
        // Only a folder of the listing, or the one above it.
        if (name.empty() || name.find('/') != std::string::npos) return;
        const std::string folder = listed_folder(p);
        std::string target = folder;
        if (name == "..") target = folder.substr(0, std::max<std::size_t>(1, folder.find_last_of('/')));
        else target = platform::join_path(folder, name);
        if (!platform::change_dir(target)) return;
        p.working_dir = platform::current_dir();
        settings::write(settings::last_dir, p.working_dir);
        load_playlist(s, "");
        std::string first;
        if (get_line(s, 0, first) && first == "[..]") select_line(s, 0);
        return;
    }
    p.card_path = text;
    if (ends_no_case(text, ".vln") || ends_no_case(text, ".mrw")) {
        delete_player_files(s);
        open_chosen_file(s, ends_no_case(text, ".vln") ? cmd::open_card : cmd::open_playlist);
        return;
    }
    // Any other file is offered as Edit entry offers a line, with its View
    // and Run buttons; OK changes nothing here.
    edit_entry(s);
}

void delete_browsed_file(ComposerState& s)
{
    WindowMode& p = s.mode;
    std::string text;
    const int i = get_selection(s, &text);
    if (text.empty() || text.starts_with('[')) {
        refuse();
        return;
    }
    // Only a plain name of the listed folder, never one of the program's
    // own files.
    if (text.find('/') != std::string::npos || text == "." || text == ".." || is_program_file(text)) {
        refuse();
        return;
    }
    const auto answer = platform::message_box(delete_question_text, text, platform::box::yes_no | platform::box::icon_question);
    if (answer != platform::Answer::yes) return;
    const std::string path = platform::join_path(listed_folder(p), text);
    // A link goes, not what it points to; a folder is never removed.
    const platform::EntryKind kind = platform::entry_kind(path);
    const bool removable = kind == platform::EntryKind::regular || kind == platform::EntryKind::link;
    if (!removable || !platform::delete_file(path)) {
        platform::message_box(delete_failed_text, text, platform::box::ok | platform::box::icon_exclamation);
        return;
    }
    delete_line(s, i);
}

void toggle_thumbnails(ComposerState& s)
{
    s.no_thumbs = s.no_thumbs == 0 ? 8 : 0;
    platform::check_menu_item(platform::get_menu(s.window), cmd::show_thumbnails, s.no_thumbs == 0);
    settings::write(no_thumbs_key, s.no_thumbs == 0 ? "0" : "8");
    platform::invalidate(s.window, true);
    const platform::Window list = platform::dialog_item(s.window, resources::control::main_list);
    platform::list_set_redraw(list, true);
}

bool welcome_after_install(ComposerState& s, const std::string& samples_dir)
{
    WindowMode& p = s.mode;
    if (p.visual_mode || settings::read("Installed").empty() || !settings::read("Introduced").empty()) return false;
    settings::write("Introduced", "1");
    show_introduction(s);
    browse(s, cmd::browse_samples, samples_dir);
    return true;
}

void set_browser_commands(ComposerState& state)
{
    state.no_thumbs = settings::read(no_thumbs_key) == "8" ? 8 : 0;
    for (int id : {cmd::browse_samples, cmd::browse_local, cmd::browse_images})
        set_command(state, id, [id](ComposerState& s, unsigned) { browse(s, id, platform::program_dir()); });
    set_command(state, cmd::show_thumbnails, [](ComposerState& s, unsigned) { toggle_thumbnails(s); });
}

} // namespace composer
