/*
 * Shares one system timer among the waits of many threads. Scheduling and rearming go through one
 * operation, which first takes the time passed since the last clock reading off the pending
 * events, then either inserts an event or moves the soonest into the armed slot. Inserting alone
 * sets no timer, so a rearm has to follow. When the timer message comes, timer_fired frees the
 * armed slot, and the next rearm can fill it.
 */
#include "player/event_queue.h"

#include "player/player.h"
#include "player/player_state.h"

#include "platform/clock.h"
#include "platform/timer.h"

#include <algorithm>

namespace player {

namespace {

std::uint16_t cut16(std::uint32_t v) { return static_cast<std::uint16_t>(v & 0xFFFF); }

// Milliseconds since the previous operation; 0 before the first, within the
// same tick, or when midnight passed in between.
std::uint16_t elapsed_since(std::uint32_t last, std::uint32_t now)
{
    if (last == 0 || now <= last) return 0;
    return cut16((now - last) * 10);
}

void age(EventQueue& q, std::uint16_t elapsed)
{
    for (auto& e : q.slot) {
        if (e.timer == 0) break;
        // A queued event stops at 1 and the armed one at 0, so an armed event already due is not
        // displaced by an overdue queued one.
        e.remaining_ms = e.remaining_ms > elapsed ? static_cast<std::uint16_t>(e.remaining_ms - elapsed) : 1;
    }
    if (q.armed.timer != 0)
        q.armed.remaining_ms = q.armed.remaining_ms > elapsed ? static_cast<std::uint16_t>(q.armed.remaining_ms - elapsed) : 0;
}

// Inserts after every event with an equal or smaller delay; false when full.
bool insert_sorted(EventQueue& q, Event e)
{
    const int n = q.count();
    if (n >= max_events) return false;
    int at = 0;
    while (at < n && q.slot[static_cast<std::size_t>(at)].remaining_ms <= e.remaining_ms) ++at;
    // Shifts from the end so that nothing is overwritten: a delay of 20 put into 10, 20, 30 lands
    // at index 2.
    for (int i = n; i > at; --i) q.slot[static_cast<std::size_t>(i)] = q.slot[static_cast<std::size_t>(i - 1)];
    q.slot[static_cast<std::size_t>(at)] = e;
    return true;
}

Event take_first(EventQueue& q)
{
    // With an empty queue this is the zero event, which leaves the armed slot free and sets no
    // timer.
    const Event first = q.slot[0];
    const int n = q.count();
    for (int i = 0; i + 1 < n; ++i) q.slot[static_cast<std::size_t>(i)] = q.slot[static_cast<std::size_t>(i + 1)];
    if (n > 0) q.slot[static_cast<std::size_t>(n - 1)] = Event{};
    return first;
}

void set_system_timer(platform::Window window, const Event& e)
{
    if (e.timer != 0) platform::set_timer(window, e.timer, e.remaining_ms);
}

bool has_chain_slot(unsigned timer) { return timer < static_cast<unsigned>(chain_slots); }

// The queue operation behind schedule_event and rearm_events.
bool queue_operation(Player& p, Event e)
{
    auto& q = p.events;
    const platform::Window window = p.window.handle();
    const std::uint32_t now = read_clock();
    age(q, elapsed_since(q.last_reading, now));
    bool done = true;
    if (e.timer != 0 || e.remaining_ms != 0) {
        done = insert_sorted(q, e);
    } else if (q.armed.timer == 0 && q.armed.remaining_ms == 0) {
        q.armed = take_first(q);
        set_system_timer(window, q.armed);
    } else if (q.slot[0].timer != 0 && q.slot[0].remaining_ms < q.armed.remaining_ms) {
        // A sooner event takes over: with 300 ms left on the armed one and 100 at the head, the
        // timer is set for 100 and the 300 goes back into the queue.
        platform::kill_timer(window, q.armed.timer);
        const Event old = q.armed;
        q.armed = take_first(q);
        insert_sorted(q, old);   // there is room: one slot was just taken
        set_system_timer(window, q.armed);
    }
    // The delays are now aged up to this reading; keeping the old one would take the same time off
    // twice.
    q.last_reading = now;
    return done;
}

} // namespace

std::uint32_t read_clock() { return platform::hundredths_since_midnight(); }

std::uint32_t hold_delay(PlayerState& s, std::uint32_t hold)
{
    std::uint32_t now = read_clock();
    if (now < s.reference_time) now += hundredths_per_day;
    // Counts from the previous reference, not from now, so late steps do not add up: reference
    // 1000, hold 50 and clock 1020 give 1050 and 300 ms.
    s.reference_time += hold;
    if (now >= s.reference_time || s.skip) return 1;
    return (s.reference_time - now) * 10;
}

bool schedule_event(Player& p, unsigned timer, std::uint32_t milliseconds)
{
    if (timer == 0 || timer > 0xFFFF) return false;
    const bool chained = milliseconds > longest_event_ms && has_chain_slot(timer);
    const std::uint32_t first = std::min(milliseconds, longest_event_ms);
    if (!queue_operation(p, Event{static_cast<std::uint16_t>(timer), static_cast<std::uint16_t>(first)}))
        return false;
    if (has_chain_slot(timer)) {
        auto& q = p.events;
        // The end is kept on the steady clock, so the pieces of a chain add
        // up to the whole hold however late each timer message comes.
        q.chain_end[timer] = chained ? platform::milliseconds_now() + milliseconds : 0;
    }
    return true;
}

void rearm_events(Player& p) { queue_operation(p, Event{}); }

void cancel_event(Player& p, unsigned timer)
{
    auto& q = p.events;
    if (has_chain_slot(timer)) q.chain_end[timer] = 0;
    if (timer == 0) return;
    if (q.armed.timer == timer) {
        platform::kill_timer(p.window.handle(), timer);
        // Must be empty before the rearm, which would otherwise treat the cancelled event as still
        // waiting.
        q.armed = Event{};
        rearm_events(p);
        return;
    }
    const int n = q.count();
    for (int i = 0; i < n; ++i) {
        if (q.slot[static_cast<std::size_t>(i)].timer != timer) continue;
        // Closes the gap, since count() stops at the first zero slot.
        for (int j = i; j + 1 < n; ++j) q.slot[static_cast<std::size_t>(j)] = q.slot[static_cast<std::size_t>(j + 1)];
        q.slot[static_cast<std::size_t>(n - 1)] = Event{};
        return;
    }
}

void cancel_all_events(Player& p)
{
    auto& q = p.events;
    // Comes before clear(), which forgets the identifier.
    if (q.armed.timer != 0) platform::kill_timer(p.window.handle(), q.armed.timer);
    q.clear();
}

bool timer_fired(Player& p, unsigned timer)
{
    auto& q = p.events;
    if (q.armed.timer == timer) q.armed = Event{};
    if (!has_chain_slot(timer) || q.chain_end[timer] == 0) return true;
    // A long hold: wait on with what is left of it.
    const std::uint64_t now = platform::milliseconds_now();
    const std::uint64_t end = q.chain_end[timer];
    // schedule_event sets a new end if the rest again exceeds one wait; of 90,000 ms, at most
    // 24,466 are left after the first piece.
    q.chain_end[timer] = 0;
    if (now >= end) return true;
    schedule_event(p, timer, static_cast<std::uint32_t>(end - now));
    return false;
}

} // namespace player
