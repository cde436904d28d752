#pragma once
// On click goto: a click region on the current frame that jumps to another
// frame, through a label written before that frame's image line.

#include "workshop/workshop.h"

#include "platform/geometry.h"

#include <string>

namespace workshop {

// 418: with the selected object as the region the command runs to its
// end; otherwise it is armed, and the region dragged on the frame
// finishes it (mouse_editing.h).
void click_goto(Workshop& w);  // 418

// The click line of a region dragged from `from` to `to`.
std::string region_click_line(platform::Point from, platform::Point to);

// The rest of 418 once the region's click line is known: the frame to go
// to, the backward-click question, the label, then the two lines written.
void finish_click_goto(Workshop& w, const std::string& click);

} // namespace workshop
