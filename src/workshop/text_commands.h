#pragma once
// Messages on the frame: Text > Add through the Text Wizard, and Cut and
// Copy of the message being typed.

#include "workshop/workshop.h"

namespace workshop {

void text_add(Workshop& w);         // 447
void text_cut_or_copy(Workshop& w); // 703, 702

} // namespace workshop
