#pragma once
// On click goto: a click region on the current frame that jumps to another
// frame, through a label written before that frame's image line.

#include "workshop/workshop.h"

namespace workshop {

void click_goto(Workshop& w);  // 418

} // namespace workshop
