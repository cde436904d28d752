#pragma once
// Installing with nobody at the window (install --unattended): the same
// script on the headless platform. At POP Install is pressed with the field
// as it stands; the group dialog takes the proposed name; a question takes
// its default button, except that a newer installed file is never
// overwritten; every box is printed as "caption: text" on stderr.

#include "platform/message_box.h"

namespace installer {

// The answer a box gets unattended.
platform::Answer unattended_answer(const platform::BoxRecord& box);

// Runs the installer unattended on the headless platform; the quit code.
int run_unattended();

} // namespace installer
