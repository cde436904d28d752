#pragma once
// The pending events of all player threads over one system timer of the
// main window. An event is a timer identifier (thread + 1, or 201 + actor
// for a sub-thread) and the milliseconds it still has to wait. The queue
// keeps at most 99 events in 100 slots, sorted by remaining delay (equal
// delays in the order they came), a zero slot ending the list; the armed
// event is the one the system timer is set for. Every operation ages all
// events by the time since the previous one.
//
// Holds longer than a 16-bit delay (65.5 to 99 seconds) are timed as a
// chain: the event waits the most it can, and when it fires the rest is
// scheduled again instead of running the thread.
//
// Each player owns one (player/player.h); the system timer is its window's.

#include "platform/messages.h"

#include <array>
#include <cstdint>

namespace player {

class Player;
struct PlayerState;

inline constexpr int event_slots = 100;
inline constexpr int max_events = event_slots - 1;
inline constexpr std::uint32_t hundredths_per_day = 8'640'000;
// The longest single wait of an event; longer holds are chained.
inline constexpr std::uint32_t longest_event_ms = 65'534;
// Identifiers 1 to 221 may carry a chained remainder.
inline constexpr int chain_slots = 222;

struct Event {
    std::uint16_t timer = 0;
    std::uint16_t remaining_ms = 0;

    bool operator==(const Event&) const = default;
};

struct EventQueue {
    std::array<Event, event_slots> slot{};
    Event armed{};                      // (0, 0): no system timer set
    std::uint32_t last_reading = 0;     // clock at the previous operation; 0 before the first
    // A long hold's end on the steady millisecond clock, by identifier (0: none).
    std::array<std::uint64_t, chain_slots> chain_end{};

    void clear()
    {
        slot.fill(Event{});
        armed = Event{};
        last_reading = 0;
        chain_end.fill(0);
    }
    int count() const
    {
        int n = 0;
        while (n < event_slots && slot[static_cast<std::size_t>(n)].timer != 0) ++n;
        return n;
    }
};

// Hundredths of a second since midnight (the platform's clock).
std::uint32_t read_clock();

// Advances the step reference time by `hold` hundredths and returns the
// milliseconds left until it: at least 1, and 1 when the time has passed or
// the step reads inside a skipped group. A reference taken before midnight
// counts the new day on. Up to 98.99 seconds fit (longer holds are indefinite).
std::uint32_t hold_delay(PlayerState& s, std::uint32_t hold);

// Queues an event (`timer` not 0) to fire after `milliseconds`; it does not
// arm the system timer. A delay beyond longest_event_ms is chained. False,
// with nothing changed, when the queue holds 99 events already.
bool schedule_event(Player& p, unsigned timer, std::uint32_t milliseconds);

// Ages the queue and sets the system timer for the soonest event.
void rearm_events(Player& p);

// Removes the pending event of `timer`, armed or queued (and its chain).
void cancel_event(Player& p, unsigned timer);

// Cancels every event and kills the system timer.
void cancel_all_events(Player& p);

// The main window got the timer message of `timer` (and killed the timer).
// Releases the armed slot when it was the armed event. True when the thread
// is due now; false when a chained hold still waits (its rest is queued).
bool timer_fired(Player& p, unsigned timer);

} // namespace player
