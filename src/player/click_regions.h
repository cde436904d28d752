#pragma once
// Interaction tables: the click regions a card has set (where a click sends
// which thread), and the back stack of places a click jumped from.
// One instance each, reached through player::click_regions() and
// player::back_stack().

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

inline ClickRegions& click_regions()
{
    static ClickRegions table;
    return table;
}

inline BackStack& back_stack()
{
    static BackStack stack;
    return stack;
}

} // namespace player
