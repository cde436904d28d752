/*
 * Ends reading of the shared card file; forcing it also withdraws keep_open.
 */
#include "player/player_state.h"

namespace player {

void close_card_file(PlayerState& s, bool force)
{
    if (s.keep_open && !force) return;
    s.card_file.close();
    s.card_open = false;
    if (force) s.keep_open = false;
}

} // namespace player
