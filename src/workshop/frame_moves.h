#pragma once
// Moving between frames from the menu bar: "<<" and ">>", the frame counter
// (go to a frame by number), the hold counter (the frame's hold time), and
// Pace frames, which times each frame by the user's ">>" clicks.

#include "workshop/workshop.h"

namespace workshop {

void previous_frame_command(Workshop& w);  // 403, also timer 1005
void next_frame_command(Workshop& w);      // 402
void frame_counter(Workshop& w);           // 411
void hold_counter(Workshop& w);            // 410
void pace_frames(Workshop& w);             // 431

// Pacing ended by a command (the composer's preamble said so): NoSound is
// read again before a frame next sounds.
void end_pacing(Workshop& w);

} // namespace workshop
