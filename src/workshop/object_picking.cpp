#include "workshop/object_picking.h"

#include "player/player.h"

#include <cstdlib>

namespace workshop {

int object_at(const player::Player& player, platform::Point p)
{
    const auto& actors = player.actors;
    int candidate = 0;
    for (int n = 1; n <= actors.highest && n <= player::last_actor; ++n) {
        const player::Actor& a = actors.slot[static_cast<std::size_t>(n)];
        if (!a.shows_picture()) continue;
        const int cx = (a.left + a.right) / 2;
        const int cy = (a.top + a.bottom) / 2;
        if (std::abs(p.x - cx) < centre_reach && std::abs(p.y - cy) < centre_reach) return n;
        if (std::abs(p.x - a.x) < corner_reach && std::abs(p.y - a.y) < corner_reach) return n;
        if (p.x > a.left && p.x < a.right && p.y > a.top && p.y < a.bottom) candidate = n;
    }
    return candidate;
}

void select_object(FrameStage& stage, platform::Point p)
{
    stage.editor.selected_object = object_at(stage.player, p);
    stage.player.window.invalidate();
}

} // namespace workshop
