#pragma once
// A press on a message of the frame: the message is opened in the Text
// Wizard, its ">text" line looked for upwards from the frame's hold line.

#include "workshop/workshop.h"

#include "platform/geometry.h"

namespace workshop {

// The slot of the first message with a text whose box (where it was last
// drawn, widened 5 pixels left, right and down and 2 up) holds `at`
// strictly inside; -1 for none.
int message_at(const player::Player& p, platform::Point at);

// True when `at` lies on a message that has text (the press is then the
// message's, and nothing else of the press happens): its line is opened
// in the Text Wizard, or the user cancelled the question about a message
// of an earlier frame. False when no line of the message was found.
bool edit_clicked_message(Workshop& w, platform::Point at);

} // namespace workshop
