#pragma once
// A press on a message of the frame: the message is opened in the Text
// Wizard, its ">text" line looked for upwards from the frame's hold line.

#include "workshop/workshop.h"

#include "platform/geometry.h"

namespace workshop {

// True when `at` lies on a message that has text (the press is then the
// message's, and nothing else of the press happens).
bool edit_clicked_message(Workshop& w, platform::Point at);

} // namespace workshop
