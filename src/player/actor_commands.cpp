// The command lines that start actors, move them, give them lists of
// positions, zooms and pose holds, repeat their pose groups and clear them.

#include "player/actors.h"

#include "player/actor_table.h"
#include "player/click_regions.h"
#include "player/event_queue.h"
#include "player/player_state.h"
#include "player/stage.h"
#include "player/thread_table.h"
#include "player/player.h"

#include "language/expression.h"
#include "language/words.h"

#include "platform/message_box.h"
#include "platform/paint.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace player {

namespace {

using language::Command;

// Carries out actor command lines: actor_command picks a handler by the command, and the handler
// takes its words off the line from left to right with value. Handlers change the actor's slot and
// schedule thread timers, while what the reading thread does next goes back through the outcome.
// >START and >MOVE name their actor, whereas the list commands, >REPEAT and >SETUP act on the
// actor of the thread that reads them. List lines also set the loop start to which >REPEAT later
// returns.
Actor& actor(Player& p, int n) { return p.actors.slot[static_cast<std::size_t>(n)]; }

// Takes the word off the caller's view, so each call reads the next one. Calls must stay in
// separate statements in the order of the line, as C++ does not fix the order in which function
// arguments are evaluated.
std::int32_t value(const Player& p, std::string_view& words)
{
    return language::evaluate(language::next_word(words), p.variables);
}

bool same_word(std::string_view a, std::string_view b)
{
    // The sizes are compared first so that std::equal cannot run past the end of b. The casts are
    // needed because toupper is undefined for negative values other than EOF.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// The word after `word` among the line's words (empty when there is none);
// `found` tells whether `word` is there at all.
std::string_view word_after(std::string_view line, std::string_view word, bool& found)
{
    found = false;
    // The line is a copy of the caller's view, so searching it uses up none of the caller's words.
    while (!line.empty()) {
        if (same_word(language::next_word(line), word)) {
            found = true;
            return language::next_word(line);
        }
    }
    return {};
}

bool has_word(std::string_view line, std::string_view word)
{
    bool found = false;
    word_after(line, word, found);
    return found;
}

// Actor numbers index the actor and thread tables: anything else is refused.
bool actor_number_ok(std::int32_t n, int lowest)
{
    // With lowest 1 the background is refused, with 0 it is allowed. Handlers must ask here before
    // calling actor(), which indexes the table unchecked.
    if (n >= lowest && n <= last_actor) return true;
    platform::message_box("Actor " + std::to_string(n) + " is not an actor number (" + std::to_string(lowest) +
                              " to 20)",
                          "Vorlin", platform::box::ok | platform::box::icon_exclamation);
    return false;
}

// Runs actor n's thread at once, when it has something to read.
void run_actor_now(Player& p, int n)
{
    // A pose already due later is dropped first, so the early run replaces it instead of adding to
    // it.
    cancel_event(p, timer_of_thread(n));
    schedule_event(p, timer_of_thread(n), 0);
}

// Negative offsets become 0; a bare cast would turn -5 into 4294967291.
std::uint32_t offset_value(std::int32_t v) { return v > 0 ? static_cast<std::uint32_t>(v) : 0; }

void start_command(Player& p, std::string_view words, const CommandPlace& place, CommandOutcome& outcome)
{
    p.state.looped = true;
    const std::int32_t n = value(p, words);
    if (!actor_number_ok(n, 1)) return;
    auto& table = p.actors;
    // Raised before the start so that sweeps up to highest, such as >CLEARALL, reach this actor.
    table.highest = std::max(table.highest, static_cast<int>(n));
    const std::uint32_t offset = offset_value(value(p, words));

    Actor& a = actor(p, n);
    // Must be read before clear_actors, which drops the picture.
    const bool shown = a.shows_picture();
    // Mode 0 on one slot keeps its lists and flags, so holds that >POSETIME gave before the start
    // still apply.
    clear_actors(p, n, n, 0);
    if (shown) {
        p.window.invalidate();
        p.window.update();
    }
    a.flags |= actor_flag::running;
    p.threads.position[static_cast<std::size_t>(n)] = offset;
    // No list is replaced: this makes a nonzero offset the loop start and resets the repeat
    // counter.
    set_list(p, n, offset, ListKind::none, {}, outcome.stop);
    a.x = a.y = a.zoom_x = a.zoom_y = 0;
    a.left = a.top = a.right = a.bottom = 0;
    a.transparent = table.slot[0].transparent;
    // Without AT the actor stands at 0, 0 unzoomed. "3 200 AT 10 20 5 5" starts actor 3 at offset
    // 200, placed at 10, 20 with 5 more pixels on each side.
    if (same_word(language::next_word(words), "AT")) {
        a.x = static_cast<std::int16_t>(value(p, words));
        a.y = static_cast<std::int16_t>(value(p, words));
        a.zoom_x = static_cast<std::int16_t>(value(p, words));
        a.zoom_y = static_cast<std::int16_t>(value(p, words));
    }
    outcome.delay = 10;
    outcome.end_step = true;
    if (place.thread == n) {
        // An actor that starts itself: its own yield is the restart, from
        // the offset, and no second event runs it twice.
        outcome.continue_at = offset;
        return;
    }
    // While the player is closing, no new event is scheduled.
    if (!p.run.closing) schedule_event(p, timer_of_thread(n), 1);
}

void move_command(Player& p, std::string_view arguments, const CommandPlace& place, CommandOutcome& outcome)
{
    // The numbers are taken from this copy; arguments stays whole for the searches for DRAW, NEXT
    // and LOOP.
    std::string_view words = arguments;
    const std::int32_t n = value(p, words);
    if (!actor_number_ok(n, 1)) return;
    Actor& a = actor(p, n);
    // Each accepted >MOVE decides this anew: a line without DRAW ends the trail an earlier one
    // began.
    if (has_word(arguments, "DRAW"))
        a.flags |= actor_flag::draw;
    else
        a.flags &= static_cast<std::uint8_t>(~actor_flag::draw);

    const int t = place.thread;
    const bool sub = is_sub_thread(t);
    if (sub) {
        // A sub-thread moves its own actor only.
        if (actor_of_thread(t) != n) return;
    } else if (p.state.simultaneous) {
        // In simultaneous mode the card thread hands the move over and leaves the position alone;
        // a >MOVE read by an actor's own thread does nothing more.
        if (t != card_thread) return;
        auto& subs = p.threads.sub_position;
        if (subs[static_cast<std::size_t>(n)] != 0) return;   // its sub-thread runs already
        // The sub-thread gets the start of this block, not the offset after it, so that it reads
        // the same >MOVE and carries it out itself. A nonzero entry marks it as running.
        subs[static_cast<std::size_t>(n)] = place.block_start;
        subs[0] = 1;
        schedule_event(p, timer_of_thread(first_sub_thread + n), 1);
        return;
    }

    a.x = static_cast<std::int16_t>(value(p, words));
    a.y = static_cast<std::int16_t>(value(p, words));
    a.zoom_x = static_cast<std::int16_t>(value(p, words));
    a.zoom_y = static_cast<std::int16_t>(value(p, words));
    const std::int32_t hundredths = value(p, words);
    // Hundredths of a second become milliseconds: 50 gives 500. Zero and negative times give no
    // delay.
    const std::uint32_t move_ms = hundredths > 0 ? static_cast<std::uint32_t>(hundredths) * 10u : 0u;

    // From an actor's own thread NEXT has no effect, and the line is carried out as a plain move.
    if ((t == card_thread || sub) && has_word(arguments, "NEXT")) {
        // The stage waits for the actor's next pose, which comes at once.
        bool loop = false;
        const std::string_view target = word_after(arguments, "LOOP", loop);
        if (loop) {
            // "LOOP 340" sends the actor's thread to offset 340 and makes that its loop start too,
            // so a later >REPEAT returns there.
            const std::uint32_t offset = offset_value(language::evaluate(target, p.variables));
            p.threads.position[static_cast<std::size_t>(n)] = offset;
            a.loop_start = offset;
        }
        // Without LOOP, an actor that is not running would bring no next pose, so the stage is not
        // made to wait for it.
        if (loop || (a.flags & actor_flag::running)) {
            p.pose_wait_actor = n;
            run_actor_now(p, n);
        }
        outcome.delay = 10;
        outcome.end_step = sub;
        return;
    }
    // A picture already on show has to follow to the new place and zoom.
    if (a.shows_picture()) reattach_actor_picture(p, n);
    outcome.delay = move_ms;
    outcome.end_step = sub;
}

void list_command(Player& p, Command command, std::string_view rest, const CommandPlace& place, CommandOutcome& outcome)
{
    const int n = actor_of_thread(place.thread);
    if (!is_actor_slot(n)) return;
    Actor& a = actor(p, n);
    switch (command) {
    case Command::moveto:
        a.flags &= static_cast<std::uint8_t>(~actor_flag::relative);
        // The offset after this line becomes the loop start, so >REPEAT goes back to the poses
        // below the list and does not read the list again. Of several list lines in a row, the
        // last one sets it.
        set_list(p, n, place.next_offset, ListKind::moves, rest, outcome.stop);
        break;
    case Command::moveby:
        a.flags |= actor_flag::relative;
        set_list(p, n, place.next_offset, ListKind::moves, rest, outcome.stop);
        break;
    case Command::zoom: set_list(p, n, place.next_offset, ListKind::zooms, rest, outcome.stop); break;
    case Command::pause: {
        // ">PAUSE 99" keeps the holds >POSETIME gave.
        std::string_view first = rest;
        const bool keep = language::evaluate(language::next_word(first), p.variables) == 99 &&
                          (a.flags & actor_flag::pose_time) && !a.pose_holds.empty();
        // The holds are copied out because set_list overwrites the very string they come from.
        // Even when they are kept, the loop start moves and the repeat counter restarts.
        const std::string list = keep ? a.pose_holds : std::string(rest);
        set_list(p, n, place.next_offset, ListKind::pose_holds, list, outcome.stop);
        break;
    }
    // apply_pose_hold answers a hold of 999 or more by setting wait and a delay of 0. As the only
    // entry it also stays in force for the poses that follow.
    case Command::waitall: set_list(p, n, place.next_offset, ListKind::pose_holds, "999", outcome.stop); break;
    default: break;
    }
}

void posetime_command(Player& p, std::string_view words, const CommandPlace& place, CommandOutcome& outcome)
{
    const std::int32_t n = value(p, words);
    if (!actor_number_ok(n, 1)) return;
    // The actor number is already taken off, so the rest of the line is the list: "2 10 20" gives
    // actor 2 the holds 10 and 20. The 0 leaves its loop start as it was.
    set_list(p, n, 0, ListKind::pose_holds, words, outcome.stop);
    Actor& a = actor(p, n);
    a.flags |= actor_flag::pose_time;
    // The thread reading the line runs already: it takes the new holds at its next pose.
    if ((a.flags & actor_flag::running) && place.thread != n) run_actor_now(p, n);
}

// A plain count: 0 or no number at all means "until a list runs out".
std::int16_t repeat_count(std::string_view words)
{
    const std::string_view word = language::next_word(words);
    int count = 0;
    // Reads plain digits, not variables or expressions, and stops at the first other character.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), count);
    if (error == std::errc::result_out_of_range) return 32767;
    if (error != std::errc{} || count == 0) return -1;
    // Held to the range of the 16-bit counter: 40000 becomes 32767 instead of wrapping to a
    // negative number.
    return static_cast<std::int16_t>(std::clamp(count, -32768, 32767));
}

void repeat_command(Player& p, std::string_view words, const CommandPlace& place, CommandOutcome& outcome)
{
    const int n = actor_of_thread(place.thread);
    if (!is_actor_slot(n)) return;
    Actor& a = actor(p, n);
    // The count is read only when none is under way; later passes over the same line go on
    // counting down. ">REPEAT 3" goes 3 to 2 and back, 2 to 1 and back, then 1 to 0 and on, so the
    // group plays three times in all. Without a number it starts at -1 and counts down from there,
    // until a list running out sets it to 1 and the next pass ends it.
    if (a.repeat == 0) a.repeat = repeat_count(words);
    a.repeat = static_cast<std::int16_t>(a.repeat - 1);
    // Without a loop start there is nothing to go back to.
    if (a.repeat != 0 && a.loop_start != 0) outcome.continue_at = a.loop_start;
}

void setup_command(Player& p, const CommandPlace& place, CommandOutcome& outcome)
{
    const int n = actor_of_thread(place.thread);
    if (!is_actor_slot(n)) return;
    // Only the loop start and the repeat counter change; the lists stay.
    set_list(p, n, place.next_offset, ListKind::none, {}, outcome.stop);
    auto& table = p.actors;
    table.setup_actor = n;
    table.setup_x = actor(p, n).x;
    table.setup_y = actor(p, n).y;
}

void clear_command(Player& p, std::string_view rest, const CommandPlace& place)
{
    const bool blank = rest.find_first_not_of(' ') == std::string_view::npos;
    // Without a number the line clears the actor of the thread that reads it.
    const std::int32_t n = blank ? actor_of_thread(place.thread) : language::evaluate(rest, p.variables);
    if (!actor_number_ok(n, 0)) return;
    clear_actors(p, n, n, 0);
    const Actor& a = actor(p, n);
    // Clearing a single actor leaves its rectangle in the slot, so it still tells which part of
    // the window to redraw.
    p.window.invalidate({a.left, a.top, a.right, a.bottom});
}

void clearall_command(Player& p)
{
    // The thread that reads the line goes on reading as itself.
    const int thread = p.state.current_thread;
    // Starts at 1 to spare the background. Mode 1 empties the text slots as well.
    clear_actors(p, 1, p.actors.highest, 1);
    // Needed when highest is 1: the call above then covers a single slot and does not reset it.
    p.actors.highest = 0;
    p.state.current_thread = thread;
    p.click_regions.clear();
    p.window.invalidate();
}

} // namespace

// Must name the same commands as the switch in actor_command: one missing here is not passed on,
// and one missing there is accepted and then ignored.
bool is_actor_command(language::Command command)
{
    switch (command) {
    case Command::start:
    case Command::move:
    case Command::moveto:
    case Command::moveby:
    case Command::zoom:
    case Command::pause:
    case Command::posetime:
    case Command::waitall:
    case Command::repeat:
    case Command::simultaneous:
    case Command::setup:
    case Command::clear:
    case Command::clearall:
    case Command::transparent:
    case Command::maxwin:
    case Command::title: return true;
    default: return false;
    }
}

void actor_command(Player& p, language::Command command, std::string_view arguments, const CommandPlace& place,
                   CommandOutcome& outcome)
{
    switch (command) {
    case Command::start: start_command(p, arguments, place, outcome); break;
    case Command::move: move_command(p, arguments, place, outcome); break;
    case Command::moveto:
    case Command::moveby:
    case Command::zoom:
    case Command::pause:
    case Command::waitall: list_command(p, command, arguments, place, outcome); break;
    case Command::posetime: posetime_command(p, arguments, place, outcome); break;
    case Command::repeat: repeat_command(p, arguments, place, outcome); break;
    // Only sets the mode; it is the >MOVE lines read after it that start sub-threads.
    case Command::simultaneous: p.state.simultaneous = true; break;
    case Command::setup: setup_command(p, place, outcome); break;
    case Command::clear: clear_command(p, arguments, place); break;
    case Command::clearall: clearall_command(p); break;
    case Command::transparent: transparent_command(p, place.thread, arguments); break;
    case Command::maxwin: maxwin_command(p); break;
    case Command::title: title_command(p, arguments); break;
    default: break;
    }
}

} // namespace player
