#include "shell/frame_editor_mode.h"

#include "shell/composer_side.h"
#include "shell/main_window.h"

#include "workshop/frame_steps.h"
#include "workshop/frame_commands.h"
#include "workshop/mouse_editing.h"
#include "workshop/workshop_commands.h"

#include "composer/composer_state.h"
#include "composer/main_list.h"
#include "player/stage.h"
#include "resources/identifiers.h"

#include "platform/menu.h"
#include "platform/paint.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace shell {

namespace {

namespace cmd = resources::cmd;
namespace timer = resources::timer;

// What one command of the frame editor works with: the window's frame
// editor, its player, VMENU and the composer's list.
struct FrameEditorCall {
    workshop::FrameStage stage;
    workshop::Workshop workshop;

    FrameEditorCall()
        : stage{frame_editor_mode().editor, window_composer(), current_player(), window_state().vmenu,
                window_state().window},
          workshop{stage, frame_editor_mode().commands}
    {
    }
    FrameEditorCall(const FrameEditorCall&) = delete;
    FrameEditorCall& operator=(const FrameEditorCall&) = delete;
};

// The window shows the frame: the list's controls hidden, VMENU on the
// bar, and the background (the current frame's image line) on the stage,
// which sizes the window to it where it stands.
void put_frame_on_screen()
{
    auto& p = window_state().mode;
    auto& w = window_state();
    p.edit_mode = false;
    p.visual_mode = true;
    const std::string background = composer::line_text(window_composer(), frame_editor_mode().editor.current_frame);
    p.card_path = background;
    show_composer_controls(false);
    platform::set_menu(w.window, w.vmenu);
    platform::draw_menu_bar(w.window);
    player::Player& player = current_player();
    // The window (the list's, or the last frame's) takes the background's
    // size. The walk has put the background in slot 0 already; it is
    // loaded here only when it has not.
    player.run.stage_width = 0;
    player.run.stage_height = 0;
    if (player.actors.slot[0].shows_picture()) player::reattach_actor_picture(player, 0);
    else player::place_actor_file(player, 0, background, 0, 0, 0, 0);
    platform::invalidate(w.window, true);
}

void leave_frame_editor()
{
    auto& p = window_state().mode;
    p.visual_mode = false;
    p.visual_saved = false;
    p.preview_pending = false;
    p.edit_mode = false;
    enter_edit_mode();
}

// Save/Build of a card leaves the frame editor for the list, and the build
// runs from there once the window has changed; the build brings the frame
// editor back (visual_saved).
void build_from_list(int id)
{
    auto& p = window_state().mode;
    auto& w = window_state();
    p.visual_saved = p.visual_mode;
    p.visual_mode = false;
    frame_editor_mode().editor.current_frame = -1;
    enter_edit_mode(false);
    frame_editor_mode().commands.build_after_list = id;
    platform::set_timer(w.window, timer::build_after_visual, 200);
}

} // namespace

void enter_frame_editor()
{
    auto& e = frame_editor_mode().editor;
    e.current_frame = 0;
    // A list that opens with a definition: the first frame comes after it.
    if (composer::find_line(window_composer(), composer::FindMode::prefix, e.current_frame, ">end") > e.current_frame)
        e.current_frame = -1;
    auto& p = window_state().mode;
    p.edit_mode = false;
    p.visual_mode = true;
    FrameEditorCall call;
    workshop::step_to_next(call.workshop, e.current_frame);
    put_frame_on_screen();
}

void start_frame_editor_card()
{
    FrameEditorCall call;
    if (!workshop::add_first_frame(call.workshop)) {
        window_state().mode.visual_mode = false;
        enter_edit_mode();
        return;
    }
    enter_frame_editor();
}

void show_frame_after_message()
{
    FrameEditorCall call;
    workshop::rebuild(call.workshop);
    put_frame_on_screen();
}

bool run_frame_editor_command(int id)
{
    FrameEditorCall call;
    call.workshop.editor.play_frame_sounds = false;
    // In the frame editor lines go in at the selection (the frame's hold
    // line), whatever the list's last insertion left.
    call.workshop.composer.insertion_index = -1;
    switch (workshop::run_workshop_command(call.workshop, id)) {
    case workshop::Outcome::not_workshop: return false;
    case workshop::Outcome::done: break;
    case workshop::Outcome::frame_on_screen: put_frame_on_screen(); break;
    case workshop::Outcome::leave: leave_frame_editor(); break;
    case workshop::Outcome::build_from_list: build_from_list(id); break;
    }
    return true;
}

bool frame_editor_timer(unsigned id)
{
    if (id == timer::show_frame_again) {
        if (window_state().mode.visual_mode) run_frame_editor_command(cmd::previous_frame);
        return true;
    }
    if (id == timer::build_after_visual) {
        auto& commands = frame_editor_mode().commands;
        const int build = commands.build_after_list;
        commands.build_after_list = 0;
        if (build != 0) platform::send_message(window_state().window, platform::event::Command{build});
        return true;
    }
    return false;
}

bool frame_editor_mouse(const platform::event::Mouse& m)
{
    if (!window_state().mode.visual_mode) return false;
    FrameEditorCall call;
    if (workshop::mouse_message(call.workshop, m) == workshop::Outcome::frame_on_screen) put_frame_on_screen();
    return true;
}

} // namespace shell
