#include "shell/composer_hooks.h"

#include "shell/exit_notice.h"
#include "shell/frame_editor_mode.h"
#include "shell/hooks.h"
#include "shell/main_window.h"

#include "composer/ask_text.h"
#include "composer/card_build.h"
#include "composer/file_commands.h"
#include "composer/playlist_file.h"
#include "composer/command_preamble.h"
#include "composer/command_table.h"
#include "composer/composer_state.h"
#include "composer/list_commands.h"
#include "composer/list_drawing.h"
#include "composer/main_list.h"
#include "composer/undo_history.h"
#include "player/program_state.h"
#include "resources/identifiers.h"

#include "platform/menu.h"
#include "platform/window.h"

namespace shell {

namespace {

// Undo and Redo are grayed while there is nothing to take back or do again.
void refresh_undo_items()
{
    const platform::Menu menu = window_state().cardmenu;
    platform::enable_menu_item(menu, resources::cmd::undo, composer::can_undo());
    platform::enable_menu_item(menu, resources::cmd::redo, composer::can_redo());
}

// Every call into the composer first tells it which window it works in.
void to_composer() { composer::composer_state().window = window_state().window; }

// Does what the composer's last call asked of the window.
void follow_composer()
{
    switch (composer::take_window_request()) {
    case composer::WindowRequest::none: break;
    case composer::WindowRequest::play_card: play_card(); break;
    case composer::WindowRequest::show_composer: enter_edit_mode(); break;
    case composer::WindowRequest::show_frame_editor: enter_frame_editor(); break;
    case composer::WindowRequest::new_frame_editor_card: start_frame_editor_card(); break;
    }
}

bool preamble(int id)
{
    to_composer();
    const bool goes_on = composer::command_preamble(id);
    follow_composer();
    return goes_on;
}

// The frame editor takes its own commands while it is on screen, and
// Edit as visual from the list.
bool frame_editor_command(int id)
{
    if (!player::program().visual_mode) {
        if (id != resources::cmd::edit_as_visual) return false;
        enter_frame_editor();
        return true;
    }
    return run_frame_editor_command(id);
}

void command(int id, unsigned notification)
{
    to_composer();
    if (!frame_editor_command(id)) composer::run_command(id, notification);
    follow_composer();
    refresh_undo_items();
    // A button of the INPUT dialog leaves its command for the window, which
    // runs it now as if it had been chosen.
    if (const int posted = composer::take_posted_command())
        platform::send_message(window_state().window, platform::event::Command{posted});
}

} // namespace

void install_composer_hooks()
{
    composer::composer_state().players = &player_slot();
    composer::set_list_commands();
    composer::set_file_commands();

    auto& c = hooks().composer;
    c.preamble = preamble;
    c.command = command;
    c.load_playlist = [](const std::string& path) {
        to_composer();
        composer::load_playlist(path);
        refresh_undo_items();
    };
    c.draw_item = [](platform::DrawItem& item) {
        to_composer();
        composer::draw_list_item(item);
    };
    c.unsaved = [] { return !composer::composer_state().card_saved; };
    c.save_for_exit = [] {
        to_composer();
        return composer::save_for_exit();
    };
    c.enter_visual = [] { enter_frame_editor(); };
    c.timer = [](unsigned id) { frame_editor_timer(id); };
    c.mouse = frame_editor_mouse;
    c.exit_notice = show_exit_notice;
}

} // namespace shell
