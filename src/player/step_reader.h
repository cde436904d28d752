#pragma once
// One step of the current thread: reads blocks of the card from the
// thread's position until it has a picture to show, a hold, a wait, a
// played file, a stop or an error, and says which.
//
// At most step_block_bound blocks are read in one run of a thread (see
// player_state.h); a card that loops without ever reaching a picture, a
// hold or a wait then yields for yield_delay_ms instead of freezing the
// window.

#include "player/player_state.h"

#include "platform/messages.h"

#include <string_view>

namespace player {

StepResult step_reader(platform::Window window, std::string_view card_path);

} // namespace player
