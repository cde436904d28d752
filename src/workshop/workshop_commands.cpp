/*
 * Turns a menu identifier into one call on the frame editor and tells the main window what to do
 * next. Control passes through two switches: the first answers the commands that go back to the
 * list, the second runs the editing commands inside one undo step. Commands that change the
 * picture go through edit(), which asks for the frame to be put on screen; the others return done.
 * An identifier neither switch knows comes back as not_workshop.
 */
#include "workshop/workshop_commands.h"

#include "workshop/click_goto.h"
#include "workshop/draw_commands.h"
#include "workshop/frame_commands.h"
#include "workshop/frame_moves.h"
#include "workshop/frame_options.h"
#include "workshop/object_adding.h"
#include "workshop/object_removal.h"
#include "workshop/perspective.h"
#include "workshop/pose_commands.h"
#include "workshop/sound_toggle.h"
#include "workshop/text_commands.h"

#include "composer/list_commands.h"
#include "composer/undo_history.h"
#include "resources/identifiers.h"


namespace workshop {

namespace {

namespace cmd = resources::cmd;

// An empty item adds nothing, yet the caller still puts the frame on screen because this runs
// through edit().
void paste(Workshop& w)
{
    std::string item = composer::read_pasted_item(w.composer);
    if (!item.empty()) add_pasted_object(w, std::move(item));
}

// A command that ends with the current frame put on screen.
Outcome edit(Workshop& w, void (*command)(Workshop&))
{
    command(w);
    return Outcome::frame_on_screen;
}

} // namespace

Outcome run_workshop_command(Workshop& w, int id)
{
    // Comes before the identifier is looked at, so pacing also ends for commands that leave the
    // editor or turn out to be the composer's.
    if (w.composer.sound_setting_stale) end_pacing(w);
    switch (id) {
    case cmd::edit_as_list: return Outcome::leave;
    case cmd::build_card:
    case cmd::build_self_playing: return Outcome::build_from_list;
    default: break;
    }

    // Built after the first switch, so going back to the list opens no undo step. It lives until
    // the return below has run its command, which keeps the command's list changes inside the
    // step.
    composer::UndoStep step(w.composer);
    switch (id) {
    case cmd::previous_frame: return edit(w, previous_frame_command);
    case cmd::next_frame: return edit(w, next_frame_command);
    case cmd::frame_number: return edit(w, frame_counter);
    case cmd::hold_time: return edit(w, hold_counter);
    case cmd::pace_frames: return edit(w, pace_frames);
    case cmd::add_frame: return edit(w, add_frame);
    case cmd::duplicate_frame: return edit(w, duplicate_frame);
    case cmd::remove_frame: return edit(w, remove_frame);
    case cmd::remove_item: return edit(w, remove_item);
    case cmd::remove_movement: return edit(w, remove_movement);
    case cmd::remove_pose: return edit(w, remove_pose);
    case cmd::add_object: return edit(w, add_object);
    case cmd::paste:
        // Text pasted into the message being typed leaves the frame as it is.
        if (text_paste(w)) return Outcome::done;
        return edit(w, paste);
    case cmd::pose_next: return edit(w, pose_next);
    case cmd::pose_next_group: return edit(w, pose_next_group);
    case cmd::pose_time: return edit(w, pose_time);
    case cmd::grabbable: grabbable(w); return Outcome::done;
    case cmd::perspective: return edit(w, apply_perspective);
    case cmd::clear_all_previous: return edit(w, clear_all_previous);
    case cmd::auto_print_frame: return edit(w, auto_print_frame);
    case cmd::simultaneous: return edit(w, simultaneous_motion);
    case cmd::exit_after_frame: exit_after_frame(w); return Outcome::done;
    case cmd::title_bar: return edit(w, title_bar);
    case cmd::on_click_goto: return edit(w, click_goto);
    // A true result means the frame needs no redraw, the reverse of what edit() reports.
    case cmd::text_add: return text_add(w) ? Outcome::done : Outcome::frame_on_screen;
    case cmd::cut: text_cut_or_copy(w, true); return Outcome::done;
    case cmd::copy: text_cut_or_copy(w, false); return Outcome::done;
    case cmd::play_sounds: toggle_sounds(w); return Outcome::done;
    case cmd::show_drawing: return edit(w, show_drawing);
    case cmd::pick_tool: return edit(w, pick_tool);
    case cmd::draw_in_place: return edit(w, draw_in_place);
    case cmd::load_tools: return edit(w, load_tools);
    case cmd::tool_colour: return edit(w, tool_colour);
    default: return Outcome::not_workshop;
    }
}

} // namespace workshop
