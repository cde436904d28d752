#pragma once
// The mouse on the frame: a press selects an actor, or grabs it by its
// centre mark (to move it) or its corner mark (to zoom it); dragging moves
// or zooms it, with Shift it draws into the background, with Ctrl (or
// while it draws) each point of the drag is written as a move line; the
// release writes the final position. A press also starts the region of
// on click goto once that command has armed it.

#include "workshop/mouse_state.h"
#include "workshop/workshop.h"

#include "player/stage.h"

#include "platform/messages.h"

namespace workshop {

// A mouse message of the frame (left button down, mouse move, left button
// up, with the mouse_flag::* keys held); what the window does next.
Outcome mouse_message(Workshop& w, const platform::event::Mouse& m);

void mouse_down(Workshop& w, platform::Point at, unsigned keys);
// Done when a drag moved nothing; frame_on_screen when a click region was
// finished (on click goto ends on a frame of its own).
Outcome mouse_move(Workshop& w, platform::Point at, unsigned keys);
Outcome mouse_up(Workshop& w, platform::Point at, unsigned keys);

// The marks the stage shows for the frame editor's state.
player::StageMarks stage_marks(const FrameEditor& editor, const MouseEditing& mouse);

} // namespace workshop
