/*
 * Forwards the editing commands to the frame walk, storing the index it returns where the current
 * frame moves.
 */
#include "workshop/frame_steps.h"

#include "workshop/actor_lines.h"
#include "workshop/frame_lines.h"

namespace workshop {

void step_to_next(Workshop& w, int start) { w.editor.current_frame = walk_frames(w.stage, start, WalkMode::step); }

void show_again(Workshop& w) { step_to_next(w, w.editor.current_frame - 1); }

// Passed by value, so the target survives go_to_frame setting frame_number to -1.
void rebuild(Workshop& w) { go_to_frame(w.stage, w.editor.frame_number); }

void go_to(Workshop& w, int n) { go_to_frame(w.stage, n); }

void step_back(Workshop& w, int index) { w.editor.current_frame = previous_frame(w.stage, index); }

void release_messages(Workshop& w) { walk_frames(w.stage, w.editor.current_frame, WalkMode::release); }

std::optional<int> free_actor(Workshop& w) { return free_actor_number(w.composer); }

void remove_actor_of(Workshop& w, std::string_view start_text) { remove_actor(w.composer, w.editor, start_text); }

std::string seconds_text(int hundredths) { return format_hundredths(hundredths); }

} // namespace workshop
