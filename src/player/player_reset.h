#pragma once
// Back to the start of a card: the full reset at start-up, at start play
// and before a build also forgets the variables, the unpacked files and
// the back stack, and prepares and plays the silent sound (player/sound.h).

namespace player {

class Player;

void player_reset(Player& p, bool full);

} // namespace player
