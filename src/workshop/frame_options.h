#pragma once
// The frame options of the Options popup: lines that change how the card
// plays the current frame (clear all, print, simultaneous motion, exit
// after it) and the card's title.

#include "workshop/workshop.h"

namespace workshop {

void clear_all_previous(Workshop& w);   // 426
void auto_print_frame(Workshop& w);     // 446
void simultaneous_motion(Workshop& w);  // 425
void exit_after_frame(Workshop& w);     // 427
void title_bar(Workshop& w);            // 421

} // namespace workshop
