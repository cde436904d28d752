#pragma once
// Choosing an object on the frame with the mouse: a press on an actor
// selects it for the commands that need one. (Dragging it, zooming it by
// its corner and the region drag are the mouse editing still to come.)

#include "workshop/frame_walk.h"

#include "platform/geometry.h"

namespace workshop {

// Within this many pixels of an actor's centre, or of its top-left corner,
// a press takes that actor before any other.
inline constexpr int centre_reach = 15;
inline constexpr int corner_reach = 5;

// The actor a press at `p` selects, 1 to 20, or 0 for none: the first (by
// number) whose centre or corner is near enough, else the last whose
// rectangle holds the point.
int object_at(const player::Player& player, platform::Point p);

// A press of the left button on the frame: selected_object becomes the
// actor there (or none) and the stage is painted again.
void select_object(FrameStage& stage, platform::Point p);

} // namespace workshop
