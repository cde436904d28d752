#pragma once
// Messages on the frame: Text > Add through the Text Wizard, and Cut, Copy
// and Paste of the message being typed on the stage.

#include "workshop/workshop.h"

#include <string>

namespace workshop {

// The template of a new message in slot n, at (10, 10), size 30, black,
// with an empty quoted text.
std::string new_message_line(int slot);

// 447; false when the wizard ended before the typing (the frame is then
// built again).
bool text_add(Workshop& w);
void text_cut_or_copy(Workshop& w, bool cut); // 703, 702
// Paste (701) while a message is typed: the clipboard's text (or the name
// of the picture written from it) goes to the end of the message. False
// when no message is typed: the paste is then an object.
bool text_paste(Workshop& w);

} // namespace workshop
