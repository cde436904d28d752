#pragma once
// Adding, duplicating and removing frames, and the first frame of a new
// card of the frame editor.

#include "workshop/workshop.h"

namespace workshop {

void add_frame(Workshop& w);        // 405
void duplicate_frame(Workshop& w);  // 412
void remove_frame(Workshop& w);     // 406

// A new card (File > New card > Vazere Zidirire) whose author has a
// background: its image and hold line go before the terminator. False when
// the file dialog was cancelled (the card stays a list of lines).
bool add_first_frame(Workshop& w);

// The hold line asked for a new frame: LastHold offered after ">delay ";
// OK keeps the answer as LastHold, Cancel uses LastHold as it stands.
std::string ask_new_hold(composer::ComposerState& s, FrameEditor& editor);

} // namespace workshop
