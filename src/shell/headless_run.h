#pragma once
// The main window on the headless platform, as `vorlin FILE` would open
// it: the batch commands that show the window without a display (--snapshot,
// --render) drive it with a script once it is initialised.

#include "platform/headless.h"

#include <string>

namespace shell {

// Starts the program on `file` headless; `script` runs once the main window
// is initialised and should close it. Returns the program's result.
int run_headless_window(const std::string& file, const platform::Headless::DialogScript& script);

} // namespace shell
