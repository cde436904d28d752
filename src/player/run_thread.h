#pragma once
// Running a player thread: the main window calls run_thread for a player
// timer (thread = identifier - 1), start play for the card's thread, and a
// click on a click region for the thread it sends. The thread reads step
// after step, shows what they give, and stops at a hold (its next event),
// a wait, a stop or the end of the card.

#include "platform/messages.h"

namespace player {

class Player;

// Runs thread t (0 to 20, 200 to 220) until it yields. `start_play`: the
// card's first run, which publishes only TIME.
void run_thread(Player& p, int t, bool start_play = false);

// A player timer fired (1 to 21, 201 to 221; the window killed it already):
// the queue is told, and the thread runs unless a long hold still waits.
void player_tick(Player& p, unsigned timer);

inline constexpr const char* no_input_text = "Specify a control tool or click region to handle user input";

} // namespace player
