// The lists an actor's lines gave, used up one entry per pose: first the
// pose hold, then the position, then the zoom of the picture being shown.

#include "player/actors.h"

#include "player/actor_table.h"
#include "player/event_queue.h"
#include "player/player_state.h"

#include "language/expression.h"
#include "language/seconds.h"
#include "language/words.h"

#include <string>

namespace player {

namespace {

bool blank(const std::string& list) { return list.find_first_not_of(' ') == std::string::npos; }

// Takes the next value off a list; a missing one is 0.
std::int16_t take_value(std::string& list)
{
    return static_cast<std::int16_t>(language::evaluate(language::next_word(list)));
}

void list_used_up(Actor& a)
{
    if (a.repeat < 0) a.repeat = 1;
}

void apply_pose_hold(Actor& a, std::uint32_t& delay, int& wait)
{
    // A frame hold in the card overrides the list and ends it.
    if (delay != 0) a.pose_holds.clear();
    if (blank(a.pose_holds)) return;
    const std::string w = language::next_word(a.pose_holds);
    const language::Seconds hold = language::read_seconds(w);
    delay = hold.whole >= 99 ? hold_forever : hold_delay(static_cast<std::uint32_t>(hold.hundredths));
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

void apply_move(Actor& a)
{
    if (blank(a.moves) || (a.flags & actor_flag::dragged)) return;
    const std::int16_t x = take_value(a.moves);
    const std::int16_t y = take_value(a.moves);
    if (a.flags & actor_flag::relative) {
        a.x = static_cast<std::int16_t>(a.x + x);
        a.y = static_cast<std::int16_t>(a.y + y);
    } else {
        a.x = x;
        a.y = y;
    }
    if (blank(a.moves)) list_used_up(a);
}

void apply_zoom(Actor& a)
{
    if (blank(a.zooms)) return;
    a.zoom_x = take_value(a.zooms);
    a.zoom_y = take_value(a.zooms);
    if (blank(a.zooms)) list_used_up(a);
}

} // namespace

void apply_actor_lists(int thread, std::uint32_t& delay, int& wait)
{
    if (!is_actor_slot(thread)) return;
    Actor& a = actors().slot[static_cast<std::size_t>(thread)];
    apply_pose_hold(a, delay, wait);
    apply_move(a);
    apply_zoom(a);
}

} // namespace player
