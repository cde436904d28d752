/*
 * Finds the actor a press reaches, going through the slots by number. A centre or corner in reach
 * ends the search, while a rectangle hit is only remembered, so a later actor's mark wins over an
 * earlier actor's body.
 */
#include "workshop/object_picking.h"

#include "player/player.h"

#include <cstdlib>

namespace workshop {

platform::Point actor_center(const player::Player& player, int n)
{
    const player::Actor& a = player.actors.slot[static_cast<std::size_t>(n)];
    return {(a.left + a.right) / 2, (a.top + a.bottom) / 2};
}

Hit hit_test(const player::Player& player, platform::Point p)
{
    const auto& actors = player.actors;
    Hit candidate;
    for (int n = 1; n <= actors.highest && n <= player::last_actor; ++n) {
        const player::Actor& a = actors.slot[static_cast<std::size_t>(n)];
        if (!a.shows_picture()) continue;
        const platform::Point c = actor_center(player, n);
        // The comparison is strict: 14 pixels off still hits, 15 does not. Where both marks are in
        // reach, the centre wins.
        if (std::abs(p.x - c.x) < centre_reach && std::abs(p.y - c.y) < centre_reach) return {n, HitPart::centre};
        if (std::abs(p.x - a.x) < corner_reach && std::abs(p.y - a.y) < corner_reach) return {n, HitPart::corner};
        if (p.x > a.left && p.x < a.right && p.y > a.top && p.y < a.bottom) candidate = {n, HitPart::inside};
    }
    return candidate;
}

} // namespace workshop
