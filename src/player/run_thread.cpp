/*
 * Drives one thread through repeated steps until something makes it stop. player_tick maps a timer
 * to its thread and asks the event queue first; run_thread marks the thread current, publishes its
 * variables and TIME, then loops over step_reader. The shared state's current_thread decides whose
 * actor gets a picture and whose timer is scheduled, and show can change it in mid-run. Every
 * break from the loop leads to rearm_events, after any schedule_event made inside it.
 */
#include "player/run_thread.h"

#include "player/actor_table.h"
#include "player/click_regions.h"
#include "player/event_queue.h"
#include "player/interaction.h"
#include "player/player_state.h"
#include "player/stage.h"
#include "player/step_reader.h"
#include "player/player.h"

#include "language/variables.h"

#include "platform/message_box.h"

namespace player {

namespace {

namespace builtin = language::builtin;

struct Box {
    int left, top, right, bottom;
    // Right and bottom edges lie outside, so a point on the border of two adjoining boxes belongs
    // to only one of them.
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

Box actor_box(const Player& p, int n)
{
    const Actor& a = p.actors.slot[static_cast<std::size_t>(n)];
    return {a.left, a.top, a.right, a.bottom};
}

// The facts a thread reads about itself: its number, its actor's
// rectangle, whether it is dragged, which actor lies under its centre.
void publish_thread_variables(Player& p, int t)
{
    auto& vars = p.variables;
    vars.set(builtin::context, t);
    const int n = actor_of_thread(t);
    // Without an actor only the context is published; the actor variables keep their earlier
    // values.
    if (n < 0 || n >= actor_count) return;
    const Box b = actor_box(p, n);
    vars.set(builtin::left, b.left);
    vars.set(builtin::top, b.top);
    vars.set(builtin::right, b.right);
    vars.set(builtin::bottom, b.bottom);
    const bool dragged = (p.actors.slot[static_cast<std::size_t>(n)].flags & actor_flag::dragged) != 0;
    vars.set(builtin::grabbed, dragged ? 4 : 0);
    const int cx = (b.left + b.right) / 2;
    const int cy = (b.top + b.bottom) / 2;
    int overlap = 0;
    for (int j = 0; j <= p.actors.highest && j < actor_count; ++j) {
        if (j != n && actor_box(p, j).contains(cx, cy)) {
            overlap = j;
            break;
        }
    }
    vars.set(builtin::overlap, overlap);
}

void publish_time(Player& p)
{
    auto& s = p.state;
    std::uint32_t now = s.reference_time;
    // Keeps TIME from going negative past midnight: with 8,640,000 hundredths in a day, a zero at
    // 8,639,000 and a clock at 500 give 8,640,500 - 8,639,000 = 1,500.
    if (now < s.time_zero) now += hundredths_per_day;
    p.variables.set(builtin::time, static_cast<std::int32_t>(now - s.time_zero));
}

void show(Player& p, StepResult& r)
{
    auto& s = p.state;
    // The flag serves one picture: it goes to actor 1, and the run continues as the card's thread,
    // so later stop tests and timers use that number.
    if (s.offset_image) {
        s.offset_image = false;
        s.current_thread = card_thread;
        if (r.picture) set_actor_picture(p, 1, std::move(*r.picture), {r.info.header.width, r.info.header.height});
        return;
    }
    const int n = s.current_thread;
    if (n < 0 || n >= actor_count) return;
    if (r.from_cache) reattach_actor_picture(p, n);
    else if (r.picture) set_actor_picture(p, n, std::move(*r.picture), {r.info.header.width, r.info.header.height});
}

} // namespace

void run_thread(Player& p, int t, bool start_play)
{
    auto& s = p.state;
    if (p.window.shows_list() || p.window.shows_frame_editor() || !is_valid_thread(t)) return;
    s.current_thread = t;
    if (!start_play) publish_thread_variables(p, t);
    // Must precede publish_time, which computes from reference_time.
    s.reference_time = read_clock();
    publish_time(p);
    s.blocks_this_run = 0;

    // Whether the run ends where the player waits: a hold, a wait for
    // input, or the card's own reading at its end. The hourglass goes then.
    bool waits = false;
    for (;;) {
        if (p.run.closing) break;
        StepResult r = step_reader(p, p.card_path);
        // Sub-threads never show pictures.
        if (is_sub_thread(s.current_thread)) {
            r.picture.reset();
            r.from_cache = false;
        }
        if (r.picture || r.from_cache) show(p, r);
        if (r.stop == Stop::card) {
            show_normal_cursor();
            p.window.close();
            return;
        }
        if (r.stop == Stop::thread) {
            waits = s.current_thread == card_thread;
            break;
        }
        waits = true;
        if (r.wait != 0) {
            if (p.click_regions.count == 0)
                platform::message_box(no_input_text, "Vorlin", platform::box::ok);
            break;
        }
        // No event is scheduled here, so this hold sets no timer of its own.
        if (r.delay == hold_forever) break;
        if (r.delay != 0) {
            // A run that reached its work bound only yields: not a hold.
            waits = r.delay != yield_delay_ms || s.blocks_this_run <= step_block_bound;
            schedule_event(p, timer_of_thread(s.current_thread), r.delay);
            // Both tests are needed: a hold that merely has the yield's length, with the block
            // count within the bound, still counts as waiting.
            break;
        }
        // Cleared before the next step, so a close noticed at the loop's top doesn't count as a
        // wait.
        waits = false;
    }
    if (waits) show_normal_cursor();
    rearm_events(p);
}

void player_tick(Player& p, unsigned timer)
{
    const int t = thread_of_timer(timer);
    if (t < 0) return;
    // When the queue declines the run, the events are rearmed here because run_thread, which
    // otherwise does it, is skipped.
    if (!timer_fired(p, timer)) {
        rearm_events(p);
        return;
    }
    run_thread(p, t);
}

} // namespace player
