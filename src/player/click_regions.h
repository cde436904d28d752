#pragma once
// Interaction tables: the click regions a card has set (where a click sends
// which thread), the back stack of places where the card waited for input,
// and the actor the mouse drags. Each player owns one of each
// (player/player.h).

#include <array>
#include <cstdint>

namespace player {

inline constexpr int click_region_count = 15;
inline constexpr int back_stack_depth = 20;
// The owner of a region whose thread has ended: it no longer reacts to clicks.
inline constexpr std::uint16_t no_region_owner = 0xFFFF;

struct ClickRegion {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;
    std::uint16_t owner = 0;        // thread that set the region
    std::uint16_t target = 0;       // thread sent on a click
    std::uint32_t target_offset = 0;
};

struct ClickRegions {
    std::array<ClickRegion, click_region_count> slot{};
    int count = 0;

    void clear()
    {
        slot.fill(ClickRegion{});
        count = 0;
    }
};

struct BackEntry {
    std::uint32_t offset = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
};

struct BackStack {
    std::array<BackEntry, back_stack_depth> slot{};
    int depth = 0;

    void clear()
    {
        slot.fill(BackEntry{});
        depth = 0;
    }
};

// The actor being dragged (0: none) and the grab offset: its centre minus
// the mouse point where it was grabbed.
struct Drag {
    int actor = 0;
    std::int16_t offset_x = 0;
    std::int16_t offset_y = 0;

    void clear() { *this = Drag{}; }
};

} // namespace player
