#include "composer/file_commands.h"

#include "composer/card_build.h"
#include "composer/command_table.h"
#include "composer/composer_settings.h"
#include "composer/composer_state.h"
#include "composer/file_dialog.h"
#include "composer/help_commands.h"
#include "composer/line_classes.h"
#include "composer/main_list.h"
#include "composer/playlist_file.h"

#include "player/program_state.h"
#include "platform/safe_open.h"
#include "player/temp_files.h"
#include "resources/identifiers.h"

#include "platform/desktop.h"
#include "platform/file.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace composer {

namespace cmd = resources::cmd;

namespace {

constexpr unsigned question = platform::box::yes_no | platform::box::icon_question;

std::string open_pattern(int command)
{
    switch (command) {
    case cmd::open_playlist:
    case cmd::edit_as_text: return "*.mrw";
    case cmd::open_card: return "*.vln";
    case cmd::open_self_player: return "*.exe";
    default: return "*.*";
    }
}

// The playlist of a card: its name with the last four characters made ".MRW".
std::string playlist_of(const std::string& card)
{
    return (card.size() >= 4 ? card.substr(0, card.size() - 4) : card) + ".MRW";
}

// First line beginning with `prefix`, letter case ignored; -1 when none.
int first_line_with(std::string_view prefix)
{
    std::string line;
    for (int i = 0; get_line(i, line); ++i) {
        if (line.size() < prefix.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < prefix.size() && same; ++k) {
            const char c = (line[k] >= 'A' && line[k] <= 'Z') ? static_cast<char>(line[k] - 'A' + 'a') : line[k];
            same = c == prefix[k];
        }
        if (same) return i;
    }
    return -1;
}

// A file line names a file under the working directory unless it carries
// a folder of its own.
std::string full_path_of(const std::string& line)
{
    std::string path = line;
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.starts_with('/')) return path;
    return platform::join_path(player::program().working_dir.empty() ? platform::current_dir()
                                                                     : player::program().working_dir,
                               path);
}

} // namespace

bool unsaved_card_question()
{
    auto& s = composer_state();
    if (s.card_saved) return true;
    switch (platform::message_box(unsaved_text, "Vorlin", platform::box::yes_no_cancel | platform::box::icon_question)) {
    case platform::Answer::yes: build_card(BuildCommand::playlist_only); return false;
    case platform::Answer::no: s.card_saved = true; return true;
    default: return false;
    }
}

void start_new_visual_card() { request_window(WindowRequest::new_frame_editor_card); }

void new_card(bool visual)
{
    auto& p = player::program();
    auto& s = composer_state();
    if (!unsaved_card_question()) return;
    set_playlist_label("");
    load_lines({""});
    s.insertion_index = 1;
    s.card_saved = true;
    s.browse_mode = 0;
    p.visual_mode = visual;
    if (!visual) {
        request_window(WindowRequest::show_composer);
        return;
    }
    reset_player();
    load_lines({"", ">visual", ""});
    select_line(2);
    s.card_saved = true;
    const auto has_background =
        platform::message_box(background_question, "Vorlin", platform::box::yes_no | platform::box::icon_information);
    if (has_background == platform::Answer::yes) {
        start_new_visual_card();
        return;
    }
    if (platform::message_box(no_background_question, "Vorlin", question) == platform::Answer::yes) {
        create_file_for_application(cmd::create_bmp);
        return;
    }
    p.visual_mode = false;
    request_window(WindowRequest::show_composer);
}

void open_file(int command)
{
    auto& p = player::program();
    auto& s = composer_state();
    if (command == cmd::set_working_dir) platform::message_box(select_any_file_text, "Vorlin", platform::box::ok);
    delete_player_files();
    if (s.browse_mode == 0) p.working_dir = settings::read_path(settings::last_dir, p.working_dir);
    if (command != cmd::set_working_dir && !unsaved_card_question()) return;

    const auto chosen = file_dialog(open_pattern(command), p.working_dir);
    if (!chosen) return;
    p.card_path = *chosen;
    // The frame editor shows its first frame again once the dialog is gone.
    platform::set_timer(main_window(), resources::timer::show_frame_again, 200);
    p.visual_mode = false;

    std::string dir = p.card_path;
    split_path(dir);
    if (dir != p.card_path && !dir.empty()) {
        p.working_dir = dir;
        platform::change_dir(p.working_dir);
        settings::write(settings::last_dir, p.working_dir);
    }
    if (command == cmd::set_working_dir) {
        platform::set_item_text(main_window(), resources::control::label,
                                std::string(playlist_label_prefix) + p.working_dir);
        return;
    }
    if (command == cmd::edit_as_text) {
        if (platform::open_in_text_editor(p.card_path)) s.external_edit = true;
        else platform::message_box(no_editor_text, p.card_path, platform::box::ok | platform::box::icon_exclamation);
        return;
    }

    const std::string playlist = playlist_of(p.card_path);
    if (platform::file_exists(playlist)) {
        s.external_edit = false;
        load_playlist(playlist);
        s.custom_index = first_line_with(">custom");
        s.sample_index = first_line_with(">sample");
    }

    if (command == cmd::open_playlist || s.browse_mode != 0) {
        if (p.visual_mode) {
            request_window(WindowRequest::show_frame_editor);
            return;
        }
        if (!p.edit_mode) {
            request_window(WindowRequest::show_composer);
            return;
        }
        if (s.sample_index != -1) {
            s.sample_index = -1;
            if (platform::message_box(preview_offer_text, "Vorlin", question) == platform::Answer::yes) {
                build_card(BuildCommand::preview);
                return;
            }
        }
        // A card that can be personalised makes its offer here (Personalize).
        if (s.custom_index != -1) return;
    }
    if (command == cmd::open_playlist) return;

    p.preview_pending = true;
    p.visual_saved = p.visual_mode;
    play_card_file();
}

void view_file()
{
    std::string line;
    if (get_selection(&line) < 0) return;
    player::program().card_path = line;
    play_card_file();
}

void run_file()
{
    std::string line;
    if (get_selection(&line) < 0 || line.empty()) return;
    const std::string path = full_path_of(line);
    if (!platform::file_exists(path)) {
        platform::message_box(unable_to_open_text, line, platform::box::ok | platform::box::icon_exclamation);
        return;
    }
    // The same rule as for the files a card carries: nothing that runs code.
    if (!platform::is_safe_to_open(path)) {
        platform::message_box(std::string(refused_to_run_text) + "\n" + line, "Vorlin",
                              platform::box::ok | platform::box::icon_exclamation);
        return;
    }
    if (!platform::open_with_associated_program(path))
        platform::message_box(unable_to_open_text, line, platform::box::ok | platform::box::icon_exclamation);
}

void edit_playlist_as_text()
{
    auto& s = composer_state();
    if (!s.card_saved) {
        platform::message_box(save_first_text, "Vorlin", platform::box::ok);
        return;
    }
    platform::message_box(rigid_format_text, "Vorlin", platform::box::ok | platform::box::icon_information);
    open_file(cmd::edit_as_text);
}

void set_file_commands()
{
    auto plain = [](void (*f)()) { return [f](unsigned) { f(); }; };
    set_command(cmd::new_playlist, [](unsigned) { new_card(false); });
    set_command(cmd::new_visual, [](unsigned) { new_card(true); });
    for (int id : {cmd::open_playlist, cmd::open_card, cmd::open_self_player, cmd::set_working_dir})
        set_command(id, [id](unsigned) { open_file(id); });
    set_command(cmd::preview, [](unsigned) { build_card(BuildCommand::preview); });
    set_command(cmd::save_playlist, [](unsigned) { build_card(BuildCommand::playlist_only); });
    set_command(cmd::build_card, [](unsigned) { build_card(BuildCommand::card); });
    set_command(cmd::build_self_playing, [](unsigned) { build_card(BuildCommand::self_playing); });
    set_command(cmd::view_file, plain(view_file));
    set_command(cmd::run_file, plain(run_file));
    set_command(cmd::edit_as_text, plain(edit_playlist_as_text));
    set_help_commands();
}

} // namespace composer
