#pragma once
// The ten text slots a card writes messages into: each a text, its font,
// colour and position on the stage.
// Each player owns one (player/player.h).

#include "platform/geometry.h"
#include "platform/surface.h"
#include "platform/text.h"

#include <array>
#include <string>

namespace player {

inline constexpr int text_slot_count = 10;

struct TextSlot {
    std::string text;
    platform::Font font;
    platform::Colour colour = 0;
    platform::Point position;
    // Where the text reached when it was last drawn: the right edge of its
    // longest line and 20 below the top of its last line. Clicks on a
    // message are tested against them.
    int extent_right = 0;
    int extent_bottom = 0;
};

struct TextSlots {
    std::array<TextSlot, text_slot_count> slot{};

    void clear()
    {
        for (auto& s : slot) s = TextSlot{};
    }
};

} // namespace player
