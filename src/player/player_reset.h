#pragma once
// Back to the start of a card: the full reset at start-up, at start play
// and before a build also forgets the variables, the unpacked files and
// the back stack.

namespace player {

void player_reset(bool full);

} // namespace player
