/*
 * Turns mouse messages into dragging and clicks. A press is recorded, tries to grab an actor, then
 * runs the thread of the region hit; a release ends the drag; and each of the three messages
 * finally passes through follow, which moves the grabbed actor while the button is down. The drag
 * state lives in the player between messages: grab fills it, follow reads it, release empties it.
 */
#include "player/mouse_input.h"

#include "player/actor_table.h"
#include "player/click_regions.h"
#include "player/event_queue.h"
#include "player/player_state.h"
#include "player/run_thread.h"
#include "player/stage.h"
#include "player/thread_table.h"
#include "player/player.h"

#include <cstdlib>

namespace player {

namespace {

void keep(Player& p, unsigned message, platform::Point at)
{
    auto& r = p.mouse_record;
    if (r.size() >= mouse_record_size) r.erase(r.begin());
    std::uint32_t now = read_clock();
    const std::uint32_t start = p.state.play_started;
    // Play crossed midnight: a start of 8,639,900 and a clock of 100 give 200 hundredths.
    if (now < start) now += hundredths_per_day;
    r.push_back({message, at, now - start});
}

Actor& actor(Player& p, int n) { return p.actors.slot[static_cast<std::size_t>(n)]; }

platform::Point centre_of(const Actor& a) { return {(a.left + a.right) / 2, (a.top + a.bottom) / 2}; }

void grab(Player& p, platform::Point at)
{
    auto& d = p.drag;
    for (int n = 1; n <= p.actors.highest && n <= last_actor; ++n) {
        Actor& a = actor(p, n);
        if ((a.flags & actor_flag::grabbable) == 0) continue;
        const platform::Point c = centre_of(a);
        if (std::abs(c.x - at.x) >= grab_distance || std::abs(c.y - at.y) >= grab_distance) continue;
        d.actor = n;
        // Keeps the distance from point to centre so that the picture does not jump: a centre at
        // 110 pressed at 100 gives 10.
        d.offset_x = static_cast<std::int16_t>(c.x - at.x);
        d.offset_y = static_cast<std::int16_t>(c.y - at.y);
        a.flags |= actor_flag::dragged;
        return;
    }
}

// The region reacts when its owner still runs and shows a picture, the
// point lies within its corners (edges included) over that picture, and it
// leads somewhere.
bool region_takes(Player& p, const ClickRegion& r, platform::Point at)
{
    if (r.owner == no_region_owner || !is_actor_slot(r.owner) || r.target_offset == 0) return false;
    const Actor& owner = actor(p, r.owner);
    if (!owner.shows_picture()) return false;
    // Corners count from the owner's top left, so regions move with it: left 10 on an owner at 100
    // starts at 110.
    return at.x >= owner.left + r.left && at.x <= owner.left + r.right && at.y >= owner.top + r.top &&
           at.y <= owner.top + r.bottom;
}

void click_regions_at(Player& p, platform::Point at)
{
    const auto& table = p.click_regions;
    for (int i = 0; i < table.count; ++i) {
        const ClickRegion r = table.slot[static_cast<std::size_t>(i)];
        if (!region_takes(p, r, at) || !is_actor_slot(r.target)) continue;
        // The new place goes in before the run, and the pending wait is cancelled so that it does
        // not wake the thread again later.
        p.threads.position[r.target] = r.target_offset;
        cancel_event(p, timer_of_thread(r.target));
        run_thread(p, r.target);
        return;
    }
}

// What an actor's picture may cover: its rectangle and any zoom margin.
platform::Rect drawn_area(const Actor& a)
{
    const int mx = a.zoom_x > 0 ? a.zoom_x : 0;
    const int my = a.zoom_y > 0 ? a.zoom_y : 0;
    return {a.left - mx, a.top - my, a.right + mx, a.bottom + my};
}

void follow(Player& p, platform::Point at, platform::WParam wparam)
{
    auto& d = p.drag;
    if ((wparam & platform::mouse_flag::left) == 0 || !is_actor_slot(d.actor) || d.actor == 0) return;
    Actor& a = actor(p, d.actor);
    // Both the area left behind and, after the shift, the new one need repainting.
    p.window.invalidate(drawn_area(a));
    const platform::Point c = centre_of(a);
    // Measured from the present centre, so skipped moves leave no error: centre 110, offset 10 and
    // mouse at 130 move it by 30.
    const int dx = at.x + d.offset_x - c.x;
    const int dy = at.y + d.offset_y - c.y;
    a.shift(dx, dy);
    p.window.invalidate(drawn_area(a));
    burn_trails(p);
}

void release(Player& p)
{
    auto& d = p.drag;
    if (is_actor_slot(d.actor)) actor(p, d.actor).flags &= static_cast<std::uint8_t>(~actor_flag::dragged);
    d.actor = 0;
}

} // namespace

void mouse_message(Player& p, unsigned message, platform::WParam wparam, platform::LParam lparam)
{
    const platform::Point at{platform::low_int(lparam), platform::high_int(lparam)};
    const bool left_down = (wparam & platform::mouse_flag::left) != 0;
    switch (message) {
    case platform::msg::left_button_down:
        keep(p, platform::msg::left_button_down, at);
        p.drag.offset_x = p.drag.offset_y = 0;
        grab(p, at);
        click_regions_at(p, at);
        break;
    case platform::msg::left_button_up:
        keep(p, message, at);
        release(p);
        break;
    case platform::msg::mouse_move:
        if (left_down) keep(p, message, at);
        break;
    default: return;
    }
    // On release the drag is already over, so this moves nothing.
    follow(p, at, wparam);
}

} // namespace player
