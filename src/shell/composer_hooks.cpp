#include "shell/composer_hooks.h"

#include "shell/exit_notice.h"
#include "shell/frame_editor_mode.h"
#include "shell/hooks.h"
#include "shell/main_window.h"

#include "composer/ask_text.h"
#include "composer/browser.h"
#include "composer/card_build.h"
#include "composer/file_commands.h"
#include "composer/playlist_file.h"
#include "composer/command_preamble.h"
#include "composer/command_table.h"
#include "composer/composer_state.h"
#include "composer/list_commands.h"
#include "composer/list_drawing.h"
#include "composer/main_list.h"
#include "composer/personalize.h"
#include "composer/text_wizard.h"
#include "composer/undo_history.h"
#include "resources/identifiers.h"
#include "player/stage_text_editor.h"

#include "platform/menu.h"
#include "platform/paths.h"
#include "platform/window.h"

#include <utility>

namespace shell {

namespace {

// Undo and Redo are grayed while there is nothing to take back or do again.
void refresh_undo_items()
{
    const platform::Menu menu = window_state().cardmenu;
    const auto& s = window_composer();
    platform::enable_menu_item(menu, resources::cmd::undo, composer::can_undo(s));
    platform::enable_menu_item(menu, resources::cmd::redo, composer::can_redo(s));
}

// Does what the composer's last call asked of the window.
void follow_composer()
{
    // Accepting the personalize offer counts as a command used.
    if (std::exchange(window_composer().personalize_accepted, false)) window_state().command_used = true;
    switch (composer::take_window_request(window_composer())) {
    case composer::WindowRequest::none: break;
    case composer::WindowRequest::play_card: play_card(); break;
    case composer::WindowRequest::show_composer: enter_edit_mode(); break;
    case composer::WindowRequest::show_frame_editor: enter_frame_editor(); break;
    case composer::WindowRequest::new_frame_editor_card: start_frame_editor_card(); break;
    }
}

bool preamble(int id)
{
    const bool goes_on = composer::command_preamble(window_composer(), id);
    follow_composer();
    return goes_on;
}

// The frame editor takes its own commands while it is on screen, and
// Edit as visual from the list.
bool frame_editor_command(int id)
{
    if (!window_state().mode.visual_mode) {
        if (id != resources::cmd::edit_as_visual) return false;
        enter_frame_editor();
        return true;
    }
    return run_frame_editor_command(id);
}

void command(int id, unsigned notification)
{
    if (!frame_editor_command(id)) composer::run_command(window_composer(), id, notification);
    follow_composer();
    refresh_undo_items();
    // A button of the INPUT dialog leaves its command for the window, which
    // runs it now as if it had been chosen.
    if (const int posted = composer::take_posted_command(window_composer()))
        platform::send_message(window_state().window, platform::event::Command{posted});
}

// The composer's timers: the Text Wizard's editor opening on the stage,
// and the file Personalize opens.
void composer_timer(unsigned id)
{
    auto& s = window_composer();
    switch (id) {
    case resources::timer::open_text_editor: composer::open_wizard_editor(s, current_player()); break;
    case resources::timer::open_personalized: composer::open_personalized_file(s); break;
    default: frame_editor_timer(id); break;
    }
}

// Back in the composer: a text placement is finished (and a walk over the
// card's items goes on), or the card's personalize offer is made.
bool after_return()
{
    auto& s = window_composer();
    if (composer::finish_text_wizard(s, current_player())) {
        if (s.wizard.personalize) composer::personalize_resume(s, current_player());
        follow_composer();
        return true;
    }
    if (s.custom_index != -1 && !s.mode.visual_mode) {
        composer::personalize_offer(s, current_player());
        follow_composer();
    }
    return false;
}

} // namespace

void install_composer_hooks()
{
    auto& c = hooks().composer;
    c.preamble = preamble;
    c.command = command;
    c.load_playlist = [](const std::string& path) {
        composer::load_playlist(window_composer(), path);
        refresh_undo_items();
    };
    c.draw_item = [](platform::DrawItem& item) {
        composer::draw_list_item(window_composer(), item);
    };
    // Composer start: the first start after an install introduces the
    // program and lists its samples.
    c.find_thumbnail = [] {
        composer::welcome_after_install(window_composer(), platform::program_dir());
        follow_composer();
    };
    c.unsaved = [] { return !window_composer().card_saved; };
    c.save_for_exit = [] {
        return composer::save_for_exit(window_composer());
    };
    c.enter_visual = [] { enter_frame_editor(); };
    c.mouse = frame_editor_mouse;
    c.exit_notice = show_exit_notice;
    c.timer = composer_timer;
    c.after_return = after_return;
    c.close_text_editor = [] { player::close_text_editor(current_player()); };
}

} // namespace shell
