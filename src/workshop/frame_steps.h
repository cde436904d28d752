#pragma once
// The frame walk as the editing commands use it: each command moves
// current_frame with one of these and ends with the frame put on screen.

#include "workshop/workshop.h"

#include <optional>
#include <string>
#include <string_view>

namespace workshop {

// current_frame becomes the next frame after `start` (shown), or stays.
void step_to_next(Workshop& w, int start);
// The current frame shown again: the walk from current_frame - 1.
void show_again(Workshop& w);
// Rebuilt from the top on frame_number.
void rebuild(Workshop& w);
// Rebuilt from the top on frame n (the last one when there are fewer).
void go_to(Workshop& w, int n);
// current_frame becomes the frame before line `index` (shown).
void step_back(Workshop& w, int index);
// The messages of the current frame let go.
void release_messages(Workshop& w);

// The lowest actor number no start line uses; nothing (after "Too many
// actor starts") when all twenty are taken.
std::optional<int> free_actor(Workshop& w);
// Deletes an actor's later moves and its definition, from the text after a
// start line's first word; current_frame is the start line's index.
void remove_actor_of(Workshop& w, std::string_view start_text);
// A blank and the seconds of `hundredths`.
std::string seconds_text(int hundredths);

} // namespace workshop
