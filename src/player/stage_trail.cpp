// The draw actors' trail. Whenever an actor moves or takes a new pose, every
// draw actor is drawn into the background picture where it stands now, in
// number order, so the background keeps each place a draw actor has been,
// however often the window happens to paint.

#include "player/stage.h"

#include "player/player.h"

namespace player {

void burn_trails(Player& p)
{
    auto& table = p.actors;
    Actor& background = table.slot[0];
    if (!background.shows_picture()) return;
    for (int n = 1; n <= table.highest; ++n) {
        const Actor& a = table.slot[static_cast<std::size_t>(n)];
        if (!(a.flags & actor_flag::draw) || !a.shows_picture()) continue;
        codecs::make_colours(background.picture);
        // The background's pixels start at its own corner on the stage.
        draw_actor(p, background.picture.bitmap, a.picture, a.left - background.left, a.top - background.top,
                   a.right - a.left, a.bottom - a.top, n, a.zoom_x, a.zoom_y);
    }
}

} // namespace player
