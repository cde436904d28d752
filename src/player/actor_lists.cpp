// The lists an actor's lines gave, used up one entry per pose: first the
// pose hold, then the position, then the zoom of the picture being shown.

#include "player/actors.h"

#include "player/actor_table.h"
#include "player/event_queue.h"
#include "player/player.h"
#include "player/player_state.h"

#include "language/expression.h"
#include "language/seconds.h"
#include "language/words.h"

#include <string>

namespace player {

namespace {

bool blank(const std::string& list) { return list.find_first_not_of(' ') == std::string::npos; }

// Takes the next value off a list; a missing one is 0.
std::int16_t take_value(const Player& p, std::string& list)
{
    return static_cast<std::int16_t>(language::evaluate(language::next_word(list), p.variables));
}

void list_used_up(Actor& a)
{
    if (a.repeat < 0) a.repeat = 1;
}

void apply_pose_hold(Player& p, Actor& a, std::uint32_t& delay, int& wait)
{
    // A frame hold in the card overrides the list and ends it.
    if (delay != 0) a.pose_holds.clear();
    if (blank(a.pose_holds)) return;
    const std::string w = language::next_word(a.pose_holds);
    const language::Seconds hold = language::read_seconds(w);
    delay = hold.whole >= 99 ? hold_forever : hold_delay(p.state, static_cast<std::uint32_t>(hold.hundredths));
    if (blank(a.pose_holds)) {
        // The last hold stays in force for the poses that follow.
        a.pose_holds = w;
        list_used_up(a);
    }
    if (hold.whole >= 999) {
        wait = 1;
        delay = 0;
    }
}

void apply_move(const Player& p, Actor& a)
{
    if (blank(a.moves) || (a.flags & actor_flag::dragged)) return;
    const std::int16_t x = take_value(p, a.moves);
    const std::int16_t y = take_value(p, a.moves);
    if (a.flags & actor_flag::relative) {
        a.x = static_cast<std::int16_t>(a.x + x);
        a.y = static_cast<std::int16_t>(a.y + y);
    } else {
        a.x = x;
        a.y = y;
    }
    if (blank(a.moves)) list_used_up(a);
}

void apply_zoom(const Player& p, Actor& a)
{
    if (blank(a.zooms)) return;
    a.zoom_x = take_value(p, a.zooms);
    a.zoom_y = take_value(p, a.zooms);
    if (blank(a.zooms)) list_used_up(a);
}

} // namespace

void apply_actor_lists(Player& p, int thread, std::uint32_t& delay, int& wait)
{
    if (!is_actor_slot(thread)) return;
    Actor& a = p.actors.slot[static_cast<std::size_t>(thread)];
    apply_pose_hold(p, a, delay, wait);
    apply_move(p, a);
    apply_zoom(p, a);
}

} // namespace player
