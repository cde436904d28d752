// The main window's composer: its state, made with the window's mode and
// player and the composer's commands, and each call of the window handed
// on with it. What the composer asks of the window (play a card, show the
// list) it leaves as a request, done here once its call has returned.

#include "shell/composer_side.h"

#include "shell/frame_editor_mode.h"
#include "shell/main_window.h"
#include "shell/web_card_build.h"

#include "composer/ask_text.h"
#include "composer/browser.h"
#include "composer/card_build.h"
#include "composer/command_preamble.h"
#include "composer/command_table.h"
#include "composer/composer_state.h"
#include "composer/file_commands.h"
#include "composer/list_commands.h"
#include "composer/list_drawing.h"
#include "composer/personalize.h"
#include "composer/playlist_file.h"
#include "composer/text_wizard.h"
#include "composer/undo_history.h"
#include "workshop/frame_settings.h"
#include "workshop/mouse_editing.h"
#include "resources/identifiers.h"
#include "player/stage.h"
#include "player/stage_text_editor.h"

#include "platform/menu.h"
#include "platform/paths.h"
#include "platform/window.h"

#include <optional>
#include <utility>

namespace shell {

struct ComposerSide {
    explicit ComposerSide(WindowState& w) : state(w.mode) {}
    composer::ComposerState state;
    // The Vazere Zidirire edits the composer's list; it lives beside it.
    FrameEditorMode frame_editor;
};

FrameEditorMode::FrameEditorMode() { workshop::read_frame_settings(editor); }

void ComposerSideDeleter::operator()(ComposerSide* side) const { std::default_delete<ComposerSide>{}(side); }

composer::ComposerState& window_composer()
{
    auto& w = window_state();
    if (!w.composer) {
        w.composer = ComposerSidePtr(std::make_unique<ComposerSide>(w).release());
        auto& s = w.composer->state;
        s.players = &player_slot();
        composer::set_list_commands(s);
        composer::set_file_commands(s);
    }
    auto& s = w.composer->state;
    s.window = w.window;
    return s;
}

FrameEditorMode& frame_editor_mode()
{
    window_composer();
    return window_state().composer->frame_editor;
}

namespace {

// Undo and Redo are grayed while there is nothing to take back or do again.
void refresh_undo_items(const composer::ComposerState& s)
{
    const platform::Menu menu = window_state().cardmenu;
    platform::enable_menu_item(menu, resources::cmd::undo, composer::can_undo(s));
    platform::enable_menu_item(menu, resources::cmd::redo, composer::can_redo(s));
}

// Does what the composer's last call asked of the window.
void follow_composer(composer::ComposerState& s)
{
    // Accepting the personalize offer counts as a command used.
    if (std::exchange(s.personalize_accepted, false)) window_state().command_used = true;
    switch (composer::take_window_request(s)) {
    case composer::WindowRequest::none: break;
    case composer::WindowRequest::play_card: play_card(); break;
    case composer::WindowRequest::show_composer: enter_edit_mode(); break;
    case composer::WindowRequest::show_frame_editor: enter_frame_editor(); break;
    case composer::WindowRequest::new_frame_editor_card: start_frame_editor_card(); break;
    case composer::WindowRequest::build_web_card:
        build_web_card_in_window();
        follow_composer(s);
        break;
    }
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

} // namespace

bool composer_preamble(int id)
{
    auto& s = window_composer();
    const bool goes_on = composer::command_preamble(s, id);
    follow_composer(s);
    return goes_on;
}

void composer_command(int id, unsigned notification)
{
    auto& s = window_composer();
    if (!frame_editor_command(id)) composer::run_command(s, id, notification);
    follow_composer(s);
    refresh_undo_items(s);
    // A button of the INPUT dialog leaves its command for the window, which
    // runs it now as if it had been chosen.
    if (const int posted = composer::take_posted_command(s))
        platform::send_message(window_state().window, platform::event::Command{posted});
}

void composer_load_playlist(const std::string& path)
{
    auto& s = window_composer();
    composer::load_playlist(s, path);
    refresh_undo_items(s);
}

void composer_draw_item(platform::DrawItem& item) { composer::draw_list_item(window_composer(), item); }

bool composer_unsaved() { return !window_composer().card_saved; }

bool composer_save_for_exit() { return composer::save_for_exit(window_composer()); }

void composer_enter_visual() { enter_frame_editor(); }

// Composer start: the first start after an install introduces the
// program and lists its samples.
void composer_find_thumbnail()
{
    auto& s = window_composer();
    composer::welcome_after_install(s, platform::program_dir());
    follow_composer(s);
}

// The composer's timers: the Text Wizard's editor opening on the stage,
// the file Personalize opens; and the frame editor's.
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
bool composer_after_return()
{
    auto& s = window_composer();
    // A message finished in the frame editor is one step of the list's undo.
    std::optional<composer::UndoStep> step;
    if (s.wizard.placement_pending && s.wizard.in_frame_editor) step.emplace(s);
    if (composer::finish_text_wizard(s, current_player())) {
        step.reset();
        if (s.wizard.personalize) composer::personalize_resume(s, current_player());
        if (s.wizard.in_frame_editor) show_frame_after_message();
        follow_composer(s);
        return true;
    }
    if (s.custom_index != -1 && !s.mode.visual_mode) {
        composer::personalize_offer(s, current_player());
        follow_composer(s);
    }
    return false;
}

void composer_close_text_editor() { player::close_text_editor(current_player()); }

// A press on the frame editor's stage chooses an object.
bool composer_mouse(const platform::event::Mouse& m) { return frame_editor_mouse(m); }
player::StageMarks composer_stage_marks()
{
    const FrameEditorMode& f = frame_editor_mode();
    return workshop::stage_marks(f.editor, f.commands.mouse);
}

// The composer has no measured items or preview picture yet: these answer
// as the list alone does. A message being placed on the frame editor's
// stage is finished when the window is closed.
void composer_measure_item(platform::MeasureItem&) {}
bool composer_placement_under_way() { return window_composer().wizard.placement_pending; }
void composer_release_preview() {}

} // namespace shell
