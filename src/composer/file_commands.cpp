/*
 * Carries out the commands that start, open, view and run files, and enters them in the command
 * table along with the build, personalize, help and browser commands. Opening has two halves:
 * open_file picks a file into mode.card_path, and open_chosen_file works from that path. New cards
 * and opened files pass unsaved_card_question before the list is replaced. A change of screen is
 * left as a WindowRequest, and the function returns right after leaving it.
 */
#include "composer/file_commands.h"
#include "composer/personalize.h"

#include "composer/browser.h"
#include "composer/card_build.h"
#include "composer/command_table.h"
#include "composer/composer_settings.h"
#include "composer/composer_state.h"
#include "composer/file_dialog.h"
#include "composer/help_commands.h"
#include "composer/line_classes.h"
#include "composer/main_list.h"
#include "composer/playlist_file.h"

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
    // HELLO.VLN gives HELLO.MRW. The cut goes by length and does not look for the dot, so it
    // counts on a three-letter extension; a name under four characters is kept whole.
    return (card.size() >= 4 ? card.substr(0, card.size() - 4) : card) + ".MRW";
}

// First line beginning with `prefix`, letter case ignored; -1 when none.
int first_line_with(ComposerState& s, std::string_view prefix)
{
    std::string line;
    // The loop ends when get_line finds no line at i, so no count is needed.
    for (int i = 0; get_line(s, i, line); ++i) {
        if (line.size() < prefix.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < prefix.size() && same; ++k) {
            // Only the line's letter is lowered, so the prefix must be given in lower case:
            // ">CUSTOM" in the list matches ">custom".
            const char c = (line[k] >= 'A' && line[k] <= 'Z') ? static_cast<char>(line[k] - 'A' + 'a') : line[k];
            same = c == prefix[k];
        }
        if (same) return i;
    }
    return -1;
}

// A file line names a file under the working directory unless it carries
// a folder of its own.
std::string full_path_of(ComposerState& s, const std::string& line)
{
    std::string path = line;
    // With working directory /cards, SOUNDS\A.WAV becomes /cards/SOUNDS/A.WAV; a line that starts
    // with a slash after this change is returned without joining.
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.starts_with('/')) return path;
    return platform::join_path(s.mode.working_dir.empty() ? platform::current_dir()
                                                                     : s.mode.working_dir,
                               path);
}

} // namespace

bool unsaved_card_question(ComposerState& s)
{
    if (s.card_saved) return true;
    switch (platform::message_box(unsaved_text, "Vorlin", platform::box::yes_no_cancel | platform::box::icon_question)) {
    // Yes starts the save but still answers false, so the command that asked stops here and is not
    // taken up again afterwards.
    case platform::Answer::yes: build_card(s, BuildCommand::playlist_only); return false;
    // Marking the list as saved drops the changes, and the question stays away until something
    // changes again.
    case platform::Answer::no: s.card_saved = true; return true;
    default: return false;
    }
}

void start_new_visual_card(ComposerState& s) { request_window(s, WindowRequest::new_frame_editor_card); }

void new_card(ComposerState& s, bool visual)
{
    auto& p = s.mode;
    if (!unsaved_card_question(s)) return;
    set_playlist_label(s, "");
    load_lines(s, {""});
    s.insertion_index = 1;
    s.card_saved = true;
    s.browse_mode = 0;
    p.visual_mode = visual;
    if (!visual) {
        request_window(s, WindowRequest::show_composer);
        return;
    }
    reset_player(s);
    // The second load replaces the single empty line with three; index 2, selected next, is the
    // empty last one.
    load_lines(s, {"", ">visual", ""});
    select_line(s, 2);
    // Set again after the second load, so a new card nobody has touched raises no save question.
    s.card_saved = true;
    const auto has_background =
        platform::message_box(background_question, "Vorlin", platform::box::yes_no | platform::box::icon_information);
    if (has_background == platform::Answer::yes) {
        start_new_visual_card(s);
        return;
    }
    if (platform::message_box(no_background_question, "Vorlin", question) == platform::Answer::yes) {
        create_file_for_application(cmd::create_bmp);
        return;
    }
    // No to both questions gives up the visual card and goes back to the composer.
    p.visual_mode = false;
    request_window(s, WindowRequest::show_composer);
}

void open_file(ComposerState& s, int command)
{
    auto& p = s.mode;
    if (command == cmd::set_working_dir) platform::message_box(select_any_file_text, "Vorlin", platform::box::ok);
    // This comes before the questions and the dialog, so the unpacked files go even when the user
    // then cancels.
    delete_player_files(s);
    // A browse listing keeps its current folder; otherwise the remembered one is taken, with the
    // current one as fallback.
    if (s.browse_mode == 0) p.working_dir = settings::read_path(settings::last_dir, p.working_dir);
    if (command != cmd::set_working_dir && !unsaved_card_question(s)) return;

    const auto chosen = file_dialog(s, open_pattern(command), p.working_dir);
    if (!chosen) return;
    // Set only once a file is chosen, so a cancelled dialog leaves the old card path in place.
    p.card_path = *chosen;
    open_chosen_file(s, command);
}

// Needs mode.card_path set to the chosen file beforehand; the command decides how far the steps
// below go.
void open_chosen_file(ComposerState& s, int command)
{
    auto& p = s.mode;
    // The frame editor shows its first frame again once the dialog is gone.
    platform::set_timer(main_window(s), resources::timer::show_frame_again, 200);
    // Cleared before the load, so a true value further down comes from the playlist just read and
    // not from the card before it.
    p.visual_mode = false;

    std::string dir = p.card_path;
    split_path(dir);
    // When the split leaves the path unchanged or empty there is no folder to move to, and the
    // working directory and the LastDir setting keep their values.
    if (dir != p.card_path && !dir.empty()) {
        p.working_dir = dir;
        platform::change_dir(p.working_dir);
        settings::write(settings::last_dir, p.working_dir);
    }
    if (command == cmd::set_working_dir) {
        platform::set_item_text(main_window(s), resources::control::label,
                                std::string(playlist_label_prefix) + p.working_dir);
        // A listing shows the new folder.
        if (s.browse_mode != 0) load_playlist(s, "");
        return;
    }
    if (command == cmd::edit_as_text) {
        // Set only when the editor started; command_preamble then offers the reload at a later
        // command.
        if (platform::open_in_text_editor(p.card_path)) s.external_edit = true;
        else platform::message_box(no_editor_text, p.card_path, platform::box::ok | platform::box::icon_exclamation);
        return;
    }

    // Opening a card or self-player also loads the playlist of the same name when there is one;
    // without it the list stays as it is.
    const std::string playlist = playlist_of(p.card_path);
    if (platform::file_exists(playlist)) {
        // The file is read afresh here, so the preamble need not offer to load it again.
        s.external_edit = false;
        load_playlist(s, playlist);
        s.custom_index = first_line_with(s, ">custom");
        s.sample_index = first_line_with(s, ">sample");
    }

    if (command == cmd::open_playlist || s.browse_mode != 0) {
        if (p.visual_mode) {
            request_window(s, WindowRequest::show_frame_editor);
            if (command == cmd::open_playlist && s.custom_index != -1) visual_card_notice();
            return;
        }
        // Outside edit mode the composer is shown first, and the preview and personalize offers
        // below are skipped.
        if (!p.edit_mode) {
            request_window(s, WindowRequest::show_composer);
            return;
        }
        if (s.sample_index != -1) {
            // Forgotten before the question, so the offer comes once for each load. After a No the
            // ">custom" check still follows.
            s.sample_index = -1;
            if (platform::message_box(preview_offer_text, "Vorlin", question) == platform::Answer::yes) {
                build_card(s, BuildCommand::preview);
                return;
            }
        }
        if (s.custom_index != -1) {
            if (s.players) personalize_offer(s, s.players->player());
            return;
        }
    }
    // A playlist is only loaded, never played from here; cards and self-players go on to the
    // stage.
    if (command == cmd::open_playlist) return;

    p.preview_pending = true;
    // Keeps the mode the load produced, which is false when no playlist was found for the card.
    p.visual_saved = p.visual_mode;
    play_card_file(s);
}

void view_file(ComposerState& s)
{
    std::string line;
    if (get_selection(s, &line) < 0) return;
    s.mode.card_path = line;
    play_card_file(s);
}

void run_file(ComposerState& s)
{
    std::string line;
    // An index alone is not enough: an empty line, such as the list's terminator, names no file.
    if (get_selection(s, &line) < 0 || line.empty()) return;
    const std::string path = full_path_of(s, line);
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

void edit_playlist_as_text(ComposerState& s)
{
    // The editor works on the file, so changes held only in the list would be missing from it.
    // Stopping here also means open_file finds nothing unsaved to ask about.
    if (!s.card_saved) {
        platform::message_box(save_first_text, "Vorlin", platform::box::ok);
        return;
    }
    platform::message_box(rigid_format_text, "Vorlin", platform::box::ok | platform::box::icon_information);
    open_file(s, cmd::edit_as_text);
}

void set_file_commands(ComposerState& state)
{
    // Wraps a function that takes only the state as a handler, dropping the notification code.
    auto plain = [](void (*f)(ComposerState&)) { return [f](ComposerState& s, unsigned) { f(s); }; };
    set_command(state, cmd::new_playlist, [](ComposerState& s, unsigned) { new_card(s, false); });
    set_command(state, cmd::new_visual, [](ComposerState& s, unsigned) { new_card(s, true); });
    // Each handler captures its own id by value, since it runs long after the loop has ended.
    for (int id : {cmd::open_playlist, cmd::open_card, cmd::open_self_player, cmd::set_working_dir})
        set_command(state, id, [id](ComposerState& s, unsigned) { open_file(s, id); });
    set_command(state, cmd::preview, [](ComposerState& s, unsigned) { build_card(s, BuildCommand::preview); });
    set_command(state, cmd::save_playlist, [](ComposerState& s, unsigned) { build_card(s, BuildCommand::playlist_only); });
    set_command(state, cmd::build_card, [](ComposerState& s, unsigned) { build_card(s, BuildCommand::card); });
    set_command(state, cmd::build_self_playing, [](ComposerState& s, unsigned) { build_card(s, BuildCommand::self_playing); });
    set_command(state, cmd::build_web_card, [](ComposerState& s, unsigned) { build_card(s, BuildCommand::web_card); });
    set_command(state, cmd::view_file, plain(view_file));
    set_command(state, cmd::run_file, plain(run_file));
    set_command(state, cmd::edit_as_text, plain(edit_playlist_as_text));
    set_command(state, cmd::personalize, [](ComposerState& s, unsigned) {
        if (s.players) personalize_command(s, s.players->player());
    });
    set_help_commands(state);
    set_browser_commands(state);
}

} // namespace composer
