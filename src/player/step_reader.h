#pragma once
// One step of the current thread: reads blocks of the card from the
// thread's position until it has a picture to show, a hold, a wait, a
// played file, a stop or an error, and says which.
//
// One run of a thread does at most step_block_bound units of work (a block
// read is one, a decoded picture more by its size; see player_state.h); a
// card that loops without ever reaching a picture, a hold or a wait then
// yields for yield_delay_ms and reads on from there, instead of freezing
// the window.

#include "player/player_state.h"

#include <string_view>

namespace player {

class Player;

StepResult step_reader(Player& p, std::string_view card_path);

} // namespace player
