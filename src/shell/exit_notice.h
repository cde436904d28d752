#pragma once
// The end-of-card notice EXIT_DIALOG, run by EXIT_DLG: what made the card
// and where to get it. Shown at exit unless the program ran as the
// composer or an installed copy asks for none; the player's "About..."
// shows the same box.

#include "platform/messages.h"

namespace shell {

platform::Result EXIT_DLG(platform::Window dialog, const platform::Message& message);

void show_exit_notice();

} // namespace shell
