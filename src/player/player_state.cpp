/*
 * Holds the single interpreter state and closes its card file; a forced close also ends keep_open.
 */
#include "player/player_state.h"

namespace player {

PlayerState& player_state()
{
    static PlayerState state;
    return state;
}

void close_card_file(bool force)
{
    auto& s = player_state();
    if (s.keep_open && !force) return;
    s.card_file.close();
    s.card_open = false;
    if (force) s.keep_open = false;
}

} // namespace player
