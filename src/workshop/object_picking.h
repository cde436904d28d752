#pragma once
// What a press on the frame reaches: an actor's centre mark (to move it),
// its corner mark (to zoom it), or only its rectangle (to select it).

#include "platform/geometry.h"

namespace player {
class Player;
}

namespace workshop {

// Within this many pixels of an actor's centre, or of its top-left corner,
// a press takes that actor before any other.
inline constexpr int centre_reach = 15;
inline constexpr int corner_reach = 5;

enum class HitPart { none, centre, corner, inside };
struct Hit {
    int actor = 0;   // 1 to 20; 0: none
    HitPart part = HitPart::none;
};

// What a press at `p` reaches: the first actor by number whose centre or
// corner is near enough, else the last whose rectangle holds the point
// (strictly inside), else none. Only actors that show a picture count.
Hit hit_test(const player::Player& player, platform::Point p);

// The centre of actor n's unzoomed rectangle.
platform::Point actor_center(const player::Player& player, int n);

} // namespace workshop
