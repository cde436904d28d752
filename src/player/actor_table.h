#pragma once
// The actor table: slot 0 is the background, slots 1 to 20 the actors a card
// defines. Each slot keeps where its actor stands and how it is drawn, and
// the text lists that drive its moves, zooms and pose holds.
// One instance, reached through player::actors().

#include <array>
#include <cstdint>
#include <string>

namespace player {

inline constexpr int actor_count = 21;   // actors 0 to 20

struct Actor {
    std::uint8_t flags = 0;
    std::uint8_t signal = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t zoom_x = 0;        // zoom margins
    std::int16_t zoom_y = 0;
    std::int16_t left = 0;          // the actor's rectangle on the stage
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;
    std::uint32_t transparent = 0;  // colour drawn as see-through
    std::string moves;              // owned text lists
    std::string zooms;
    std::string pose_holds;
    std::uint32_t loop_start = 0;
    std::uint16_t repeat = 0;
};

struct ActorTable {
    std::array<Actor, actor_count> slot{};
    // The actor a ">SETUP" line named (0: none) and where it stood then.
    int setup_actor = 0;
    std::int16_t setup_x = 0;
    std::int16_t setup_y = 0;

    // Every actor back to its empty state, its lists freed.
    void clear()
    {
        for (auto& a : slot) a = Actor{};
    }
    void clear_setup_actor()
    {
        setup_actor = 0;
        setup_x = 0;
        setup_y = 0;
    }
};

inline ActorTable& actors()
{
    static ActorTable table;
    return table;
}

} // namespace player
