#pragma once
// The pending events of all threads: a timer identifier (thread + 1, or
// 201 + actor for a sub-thread) and the milliseconds still to wait, kept in
// 100 slots; a zero slot ends the list.
// One instance, reached through player::event_queue().

#include <array>
#include <cstdint>

namespace player {

inline constexpr int event_slots = 100;

struct Event {
    std::uint16_t timer = 0;
    std::uint16_t remaining_ms = 0;
};

struct EventQueue {
    std::array<Event, event_slots> slot{};

    void clear() { slot.fill(Event{}); }
};

inline EventQueue& event_queue()
{
    static EventQueue queue;
    return queue;
}

} // namespace player
