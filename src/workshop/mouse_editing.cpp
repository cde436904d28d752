/*
 * Turns the frame's mouse messages into selections, drags and the lines they write. A press goes
 * first to a message, then to an armed click region, and only then to the actors, where a centre
 * or corner hit opens a drag. Moves apply the pointer to the dragged actor or region, and the
 * release writes the final line. All steps share the MouseEditing state in the workshop's
 * commands, so the mode, the grab offset and the undo step must be set by the press before a move
 * uses them.
 */
#include "workshop/mouse_editing.h"

#include "workshop/click_goto.h"
#include "workshop/message_click.h"
#include "workshop/move_recording.h"
#include "workshop/object_picking.h"

#include "player/player.h"
#include "player/stage.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace workshop {

namespace {

using platform::mouse_flag::control;
using platform::mouse_flag::left;
using platform::mouse_flag::shift;

// The slot index is the actor number itself and is not checked here, so callers make sure of 1 to
// last_actor first.
player::Actor& actor(Workshop& w, int n) { return w.player.actors.slot[static_cast<std::size_t>(n)]; }

// Shift held draws the selected actor into the background; otherwise it
// stops drawing.
void follow_shift(Workshop& w, unsigned keys)
{
    const int n = w.editor.selected_object;
    if (n < 1 || n > player::last_actor) return;
    auto& flags = actor(w, n).flags;
    if (keys & shift) flags |= player::actor_flag::draw;
    else flags &= static_cast<std::uint8_t>(~player::actor_flag::draw);
}

// Position and rectangle shift together: the centre is computed from the rectangle, while recorded
// move lines take x and y.
void shift_actor(player::Actor& a, int dx, int dy)
{
    a.x = static_cast<std::int16_t>(a.x + dx);
    a.y = static_cast<std::int16_t>(a.y + dy);
    a.left = static_cast<std::int16_t>(a.left + dx);
    a.right = static_cast<std::int16_t>(a.right + dx);
    a.top = static_cast<std::int16_t>(a.top + dy);
    a.bottom = static_cast<std::int16_t>(a.bottom + dy);
}

// Moves a drawing actor by (dx, dy) in steps no longer than half its
// smaller side, burning it into the background at each, so a fast mouse
// leaves a trail without gaps between the points the mouse reported.
void move_drawing(Workshop& w, player::Actor& a, int dx, int dy)
{
    // For a 40 by 20 actor moved by (25, 0), side is 10 and steps is 3, reaching 8, 16 and 25. The
    // outer max keeps both divisors at least 1 for tiny actors and for no movement.
    const int side = std::max(1, std::min(a.right - a.left, a.bottom - a.top) / 2);
    const int steps = std::max(1, (std::max(std::abs(dx), std::abs(dy)) + side - 1) / side);
    int done_x = 0;
    int done_y = 0;
    for (int k = 1; k <= steps; ++k) {
        const int to_x = dx * k / steps;
        const int to_y = dy * k / steps;
        // Each shift is the difference between two rounded targets, so rounding errors don't add
        // up and the last step lands exactly on (dx, dy).
        shift_actor(a, to_x - done_x, to_y - done_y);
        done_x = to_x;
        done_y = to_y;
        player::burn_trails(w.player);
    }
}

void begin_drag(Workshop& w, DragMode mode, int n, platform::Point at, unsigned keys)
{
    MouseEditing& m = w.commands.mouse;
    m.drag_mode = mode;
    m.dragged_actor = n;
    w.editor.selected_object = n;
    if (mode == DragMode::move) {
        const platform::Point c = actor_center(w.player, n);
        m.grab = {c.x - at.x, c.y - at.y};
    }
    // Opened before the mouse_move below, which may already write a line when Ctrl or Shift is
    // held; a step still open is kept.
    if (!m.drag_step) m.drag_step = std::make_unique<composer::UndoStep>(w.composer);
    w.player.window.invalidate();
    mouse_move(w, at, keys);
}

} // namespace

void mouse_down(Workshop& w, platform::Point at, unsigned keys)
{
    MouseEditing& m = w.commands.mouse;
    // Cleared for every press, so a zoom or a region works with the bare pointer and not with the
    // offset of an earlier move.
    m.grab = {};
    if (edit_clicked_message(w, at)) return;
    // A press for the click region of on click goto is the region's alone:
    // grabbing an actor there would move it along with the region and keep
    // the region from ending at the release.
    if (m.click_region_mode == RegionMode::armed) {
        m.region_from = at;
        m.region_to = at;
        m.click_region_mode = RegionMode::dragging;
        return;
    }
    follow_shift(w, keys);
    const Hit hit = hit_test(w.player, at);
    if (hit.part == HitPart::centre) begin_drag(w, DragMode::move, hit.actor, at, keys);
    else if (hit.part == HitPart::corner) begin_drag(w, DragMode::zoom, hit.actor, at, keys);
    else {
        // A press inside a rectangle only selects; a press on nothing has actor 0 and clears the
        // selection.
        w.editor.selected_object = hit.actor;
        w.player.window.invalidate();
    }
}

Outcome mouse_move(Workshop& w, platform::Point at, unsigned keys)
{
    MouseEditing& m = w.commands.mouse;
    const platform::Point p{at.x + m.grab.x, at.y + m.grab.y};
    if (m.click_region_mode == RegionMode::dragging) {
        if (keys & left) {
            m.region_to = at;
            w.player.window.invalidate();
        } else {
            // The region ends on the first message without the left button, which is normally the
            // release handed on by mouse_up.
            m.region_to = p;
            m.click_region_mode = RegionMode::off;
            w.player.window.invalidate();
            finish_click_goto(w, region_click_line(m.region_from, m.region_to));
            return Outcome::frame_on_screen;
        }
    }
    const int n = m.dragged_actor;
    if (!(keys & left) || m.drag_mode == DragMode::none || n < 1 || n > player::last_actor) return Outcome::done;

    player::Actor& a = actor(w, n);
    if (m.drag_mode == DragMode::move) {
        const platform::Point c = actor_center(w.player, n);
        // Read on every move, before the flag is tested, so pressing or releasing Shift in
        // mid-drag switches drawing at once.
        follow_shift(w, keys);
        if (a.flags & player::actor_flag::draw) move_drawing(w, a, p.x - c.x, p.y - c.y);
        else shift_actor(a, p.x - c.x, p.y - c.y);
    } else {
        // Twice the distance, as the zoom counts both sides: with left at 100, a pointer at 90
        // gives 20, and one at 105 gives -10.
        a.zoom_x = static_cast<std::int16_t>((a.left - p.x) * 2);
        a.zoom_y = static_cast<std::int16_t>((a.top - p.y) * 2);
        follow_shift(w, keys);
    }
    player::burn_trails(w.player);
    w.player.window.invalidate();

    if ((a.flags & player::actor_flag::draw) || (keys & control)) {
        // Set before the call, because record_move_line takes a cleared flag for the release and
        // would replace the actor's move line in the frame.
        m.path_recording = true;
        record_move_line(w);
    }
    return Outcome::done;
}

Outcome mouse_up(Workshop& w, platform::Point at, unsigned keys)
{
    MouseEditing& m = w.commands.mouse;
    follow_shift(w, keys);
    // Cleared before record_move_line, so the final position is written whatever time has passed;
    // the undo step closes after it and so includes that line.
    m.path_recording = false;
    if (m.drag_mode != DragMode::none) {
        m.drag_mode = DragMode::none;
        record_move_line(w);
        m.drag_step.reset();
        w.player.window.invalidate();
        return Outcome::done;
    }
    m.drag_step.reset();
    return mouse_move(w, at, keys);
}

Outcome mouse_message(Workshop& w, const platform::event::Mouse& m)
{
    switch (m.action) {
    case platform::msg::left_button_down: mouse_down(w, m.at, m.keys); return Outcome::done;
    case platform::msg::mouse_move: return mouse_move(w, m.at, m.keys);
    case platform::msg::left_button_up: return mouse_up(w, m.at, m.keys);
    default: return Outcome::done;
    }
}

player::StageMarks stage_marks(const FrameEditor& editor, const MouseEditing& mouse)
{
    player::StageMarks marks;
    marks.shown = !editor.show_drawing;
    marks.selected_object = editor.selected_object;
    // An armed region has no corners from its own press yet, so it is not shown.
    if (mouse.click_region_mode == RegionMode::dragging)
        marks.region = platform::Rect{mouse.region_from.x, mouse.region_from.y, mouse.region_to.x, mouse.region_to.y};
    return marks;
}

} // namespace workshop
