#pragma once
// The actor table: slot 0 is the background, slots 1 to 20 the actors a card
// defines. Each slot keeps where its actor stands, the picture it shows and
// how that is drawn, and the text lists that drive its moves, zooms and pose
// holds. Each player owns one (player/player.h).

#include "codecs/picture.h"
#include "platform/surface.h"

#include <array>
#include <cstdint>
#include <string>

namespace player {

inline constexpr int actor_count = 21;   // actors 0 to 20
inline constexpr int last_actor = actor_count - 1;

inline constexpr bool is_actor_slot(int n) { return n >= 0 && n <= last_actor; }

namespace actor_flag {
inline constexpr std::uint8_t relative = 0x01;     // the move list adds to the position (>MOVEBY)
inline constexpr std::uint8_t grabbable = 0x02;
inline constexpr std::uint8_t dragged = 0x04;
inline constexpr std::uint8_t running = 0x08;
inline constexpr std::uint8_t draw = 0x20;         // drawn into the background, leaving a trail
inline constexpr std::uint8_t pose_time = 0x40;    // >POSETIME gave the pose-hold list
inline constexpr std::uint8_t outside = 0x80;      // last drawn beyond its rectangle
} // namespace actor_flag

inline constexpr platform::Colour white = platform::rgb(255, 255, 255);

struct Actor {
    std::uint8_t flags = 0;
    std::uint8_t signal = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t zoom_x = 0;        // pixels added on each side when drawn; negative shrinks
    std::int16_t zoom_y = 0;
    std::int16_t left = 0;          // the picture's rectangle on the stage, at its own size
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;
    platform::Colour transparent = white;   // colour drawn as see-through (0x00RRGGBB)
    // Owned text lists: the words still to be used, one entry per pose; empty
    // when absent.
    std::string moves;
    std::string zooms;
    std::string pose_holds;
    std::uint32_t loop_start = 0;   // card offset >REPEAT returns to
    std::int16_t repeat = 0;        // repeats left; 0 not counting; negative: until a list runs out
    codecs::Picture picture;        // what the actor shows now (no bitmap: nothing)

    bool shows_picture() const { return picture.has_bitmap(); }

    // Moves the actor's place and its rectangle together by (dx, dy).
    void shift(int dx, int dy)
    {
        x = static_cast<std::int16_t>(x + dx);
        y = static_cast<std::int16_t>(y + dy);
        left = static_cast<std::int16_t>(left + dx);
        right = static_cast<std::int16_t>(right + dx);
        top = static_cast<std::int16_t>(top + dy);
        bottom = static_cast<std::int16_t>(bottom + dy);
    }
};

struct ActorTable {
    std::array<Actor, actor_count> slot{};
    int highest = 0;   // highest actor in use, 0 to 20
    // The actor a ">SETUP" line named (0: none) and where it stood then.
    int setup_actor = 0;
    std::int16_t setup_x = 0;
    std::int16_t setup_y = 0;

    // Every actor back to its empty state, its lists and pictures freed.
    void clear()
    {
        for (auto& a : slot) a = Actor{};
        highest = 0;
    }
    void clear_setup_actor()
    {
        setup_actor = 0;
        setup_x = 0;
        setup_y = 0;
    }
};

} // namespace player
