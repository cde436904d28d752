// Command lines met by the step reader: labels, the groups the card's own
// reading passes over, the commands that steer reading (>END, >EXIT, >LOOP,
// >REPFIL, >IF), the variable, signal and time commands, and the hand-over
// of actor, stage, text and interaction commands.

#include "player/step_context.h"

#include "player/actor_table.h"
#include "player/actors.h"
#include "player/click_regions.h"
#include "player/event_queue.h"
#include "player/interaction.h"
#include "player/player_state.h"
#include "player/stage.h"
#include "player/stage_text_editor.h"
#include "player/text_messages.h"
#include "player/thread_table.h"
#include "player/player.h"

#include "language/command_table.h"
#include "language/expression.h"
#include "language/seconds.h"
#include "language/variables.h"
#include "language/words.h"

#include "platform/message_box.h"

#include <cstdlib>
#include <string>

namespace player {

namespace {

using language::Command;

// >PRINT holds this long after the page.
constexpr std::uint16_t print_hold_ms = 200;

// A signal wakes its threads after this many milliseconds.
constexpr std::uint32_t signal_wake_ms = 10;

// Negative numbers and actor_count itself fall outside. The test guards the table lookups here, so
// it has to pass before a number is used as an index.
bool is_table_thread(int n) { return n >= 0 && n < actor_count; }

// The word read is taken off `words`, so successive calls read successive arguments and their
// order must match the order on the command line.
std::int32_t next_value(const Player& p, std::string_view& words)
{
    return language::evaluate(language::next_word(words), p.variables);
}

// >LOOP and >REPFIL carry an offset the compiler wrote in a fixed field.
std::int64_t offset_argument(const Player& p, std::string_view words) { return next_value(p, words); }

// Moves the reading place without returning a line effect. An offset of 0 or less means the card's
// beginning, where the header has to be read again before any step. If no card start is found
// there, the stop is set to Stop::thread, which callers must test before they go on reading.
void jump_to(StepContext& ctx, std::int64_t offset)
{
    if (offset <= 0) {
        // The card again from its header (after the marker in a program file).
        ctx.file.seek(0);
        if (read_card_start(ctx.player, ctx.file, ctx.card_path) == CardStart::none) ctx.result.stop = Stop::thread;
        return;
    }
    ctx.file.seek(offset);
}

// Without an argument the thread ends itself; with a number it can end another thread while its
// own reading goes on. The number is checked before it picks a timer or a table slot.
void exit_command(std::string_view words, StepContext& ctx)
{
    auto& s = ctx.player.state;
    const std::string_view first = language::next_word(words);
    const std::int32_t n = first.empty() ? s.current_thread : language::evaluate(first, ctx.player.variables);
    if (!check_thread_number(n)) return;
    cancel_event(ctx.player, timer_of_thread(n));
    if (n == s.current_thread) {
        ctx.result.stop = Stop::thread;
        ctx.thread_ended = true;
    }
    // Ending thread 0 stops the whole card, whichever thread asks. This follows the test above so
    // that Stop::card replaces Stop::thread when the card's thread ends itself.
    if (n == card_thread) ctx.result.stop = Stop::card;
    clean_up_thread(ctx.player, n, ctx.result);
}

void signal_command(std::string_view words, StepContext& ctx)
{
    const std::int32_t n = next_value(ctx.player, words);
    ctx.player.variables.set(language::builtin::signal, n);
    for (int j = 0; j <= ctx.player.actors.highest && j < actor_count; ++j) {
        const Actor& a = ctx.player.actors.slot[static_cast<std::size_t>(j)];
        // The comparison is by the low byte, as >ON stores it: after >ON 257 the slot holds 1, and
        // both >SIGNAL 1 and >SIGNAL 257 match. The signal variable is set from the full number.
        if (a.signal != static_cast<std::uint8_t>(n)) continue;
        // Only threads that are started and still have something to read
        // are woken, and never the thread sending: an actor that was never
        // started would read the card from its start as an actor.
        if (j == ctx.player.state.current_thread || ctx.player.threads.position[static_cast<std::size_t>(j)] < 0) continue;
        if (j != card_thread && (a.flags & actor_flag::running) == 0) continue;
        // Whatever the thread was waiting for is cancelled first, so that the signal's wake takes
        // its place instead of being added to it.
        cancel_event(ctx.player, timer_of_thread(j));
        schedule_event(ctx.player, timer_of_thread(j), signal_wake_ms);
    }
}

void time_command(std::string_view words, StepContext& ctx)
{
    auto& s = ctx.player.state;
    // The reference has to move back to time zero before hold_delay is called, since that call
    // works from the same state.
    s.reference_time = s.time_zero;
    const std::uint32_t hold = static_cast<std::uint32_t>(language::seconds_in_hundredths(language::next_word(words)));
    ctx.result.delay = hold_delay(s, hold);
    if (is_table_thread(ctx.thread)) ctx.player.actors.slot[static_cast<std::size_t>(ctx.thread)].pose_holds.clear();
}

// Leaves in the X and Y variables a step from the reading thread's actor towards actor n. With dx
// 30, dy -10 and a step size of 8, k is (30 + 10) / 8 = 5, giving 6 and -2. Divisions truncate, so
// a small component can become 0. A negative size turns the direction round.
void xyvec_command(std::string_view words, StepContext& ctx)
{
    const std::int32_t n = next_value(ctx.player, words);
    const std::int32_t steps = next_value(ctx.player, words);
    const int t = actor_of_thread(ctx.thread);
    if (!check_thread_number(n) || !is_table_thread(t)) return;
    const auto& a = ctx.player.actors.slot;
    std::int32_t dx = a[static_cast<std::size_t>(n)].x - a[static_cast<std::size_t>(t)].x;
    std::int32_t dy = a[static_cast<std::size_t>(n)].y - a[static_cast<std::size_t>(t)].y;
    if (steps != 0) {
        const std::int32_t k = (std::abs(dx) + std::abs(dy)) / steps;
        // k is 0 when the distance is shorter than one step, for instance 40 / 50. The whole
        // difference is then kept, which lands on the actor and avoids dividing by zero.
        if (k != 0) {
            dx /= k;
            dy /= k;
        }
    }
    ctx.player.variables.set(language::builtin::x, dx);
    ctx.player.variables.set(language::builtin::y, dy);
}

// Hands the line to actor_command and folds its outcome into the step. Stop and delay are copied
// only when set, so an outcome without them leaves earlier values alone.
LineEffect actor_line(Command command, std::string_view arguments, StepContext& ctx)
{
    CommandPlace place;
    place.thread = ctx.player.state.current_thread;
    place.block_start = static_cast<std::uint32_t>(ctx.block_start);
    place.next_offset = static_cast<std::uint32_t>(ctx.after_block);
    CommandOutcome outcome;
    actor_command(ctx.player, command, arguments, place, outcome);
    if (outcome.stop != Stop::none) ctx.result.stop = outcome.stop;
    if (outcome.delay != 0) ctx.result.delay = outcome.delay;
    if (outcome.end_step) {
        ctx.step_over = true;
        ctx.no_join = true;
    }
    if (outcome.continue_at) {
        // The file is moved even when the step ends, holds or stops here. Reading goes straight on
        // from the new place only when none of the three was asked for.
        ctx.file.seek(*outcome.continue_at);
        if (!outcome.end_step && outcome.delay == 0 && outcome.stop == Stop::none) return LineEffect::continue_cycle;
    }
    return LineEffect::end_cycle;
}

LineEffect dispatch(const language::CommandLine& line, StepContext& ctx)
{
    auto& s = ctx.player.state;
    std::string_view words = line.arguments;
    switch (line.command) {
    case Command::end:
        ctx.result.stop = Stop::thread;
        ctx.thread_ended = true;
        // clean_up_thread clears wait and delay but not stop, so the Stop::thread set above
        // survives it.
        clean_up_thread(ctx.player, actor_of_thread(s.current_thread), ctx.result);
        return LineEffect::end_cycle;
    case Command::exit: exit_command(words, ctx); return LineEffect::end_cycle;
    case Command::loop:
        s.looped = true;
        jump_to(ctx, offset_argument(ctx.player, words));
        // jump_to reports a missing card start only through the stop, so it decides whether
        // reading can go on from the new place.
        return ctx.result.stop != Stop::none ? LineEffect::end_cycle : LineEffect::continue_cycle;
    case Command::repfil:
        ctx.replay = true;
        // The place after this block is kept as the return point, because the jump leaves the file
        // somewhere else.
        ctx.return_offset = ctx.after_block;
        ctx.revisiting = true;
        jump_to(ctx, offset_argument(ctx.player, words));
        return ctx.result.stop != Stop::none ? LineEffect::end_cycle : LineEffect::continue_cycle;
    case Command::if_: {
        // Reading the value takes it off `words`, so what remains is the conditional command
        // itself. It goes back through carry_out_line rather than dispatch, which lets one >IF
        // hold another and applies the label and skip rules to the inner line too.
        const std::int32_t value = next_value(ctx.player, words);
        if (value == 0) return LineEffect::end_cycle;
        return carry_out_line(words, ctx);
    }
    case Command::set: language::set_command(words, ctx.player.variables); return LineEffect::end_cycle;
    case Command::on:
        if (is_table_thread(ctx.thread))
            ctx.player.actors.slot[static_cast<std::size_t>(ctx.thread)].signal = static_cast<std::uint8_t>(next_value(ctx.player, words) & 0xFF);
        // The thread stops without clean_up_thread, so its reading position is not set to -1 and
        // signal_command can still wake it.
        ctx.result.stop = Stop::thread;
        return LineEffect::end_cycle;
    case Command::signal: signal_command(words, ctx); return LineEffect::end_cycle;
    case Command::timezero: s.time_zero = read_clock(); return LineEffect::end_cycle;
    case Command::time: time_command(words, ctx); return LineEffect::end_cycle;
    case Command::xyvec: xyvec_command(words, ctx); return LineEffect::end_cycle;
    case Command::print:
        // The page is printed and the card holds a moment before it goes on.
        ctx.player.window.print();
        ctx.result.delay = print_hold_ms;
        return LineEffect::end_cycle;
    case Command::edit: request_text_editor(ctx.player, language::evaluate(words, ctx.player.variables)); return LineEffect::end_cycle;
    case Command::click: click_command(ctx.player, words); return LineEffect::end_cycle;
    case Command::noclick: noclick_command(ctx.player); return LineEffect::end_cycle;
    case Command::suspend: suspend_command(ctx); return LineEffect::end_cycle;
    case Command::resume: resume_command(words, ctx); return LineEffect::end_cycle;
    case Command::backstop: backstop_command(ctx); return LineEffect::end_cycle;
    // The effect comes from the command itself, because >BACK may have moved the file and need
    // reading to continue there.
    case Command::back: return back_command(words, ctx);
    case Command::hourglass: hourglass_command(); return LineEffect::end_cycle;
    case Command::grabbable: grabbable_command(ctx.player, words, true); return LineEffect::end_cycle;
    case Command::ungrabbable: grabbable_command(ctx.player, words, false); return LineEffect::end_cycle;
    case Command::text:
        if (set_text_slot(ctx.player, line.word + ' ' + line.arguments, ctx.player.state.files.count()) < 0)
            ctx.result.stop = Stop::thread;
        return LineEffect::end_cycle;
    case Command::bigtext: gather_bigtext(ctx.player, words); return LineEffect::end_cycle;
    default: break;
    }
    if (is_actor_command(line.command)) return actor_line(line.command, words, ctx);
    // Sound commands arrive with their own part of the player; composer
    // marks and unknown words are ignored.
    return LineEffect::end_cycle;
}

} // namespace

// Tells the user about a bad number as well as rejecting it, so callers just drop the command on
// false and show nothing of their own.
bool check_thread_number(std::int32_t n)
{
    if (is_table_thread(n)) return true;
    platform::message_box("Actor " + std::to_string(n) + " is not an actor number (0 to 20)", "Vorlin",
                          platform::box::ok | platform::box::icon_exclamation);
    return false;
}

LineEffect carry_out_line(std::string_view text, StepContext& ctx)
{
    auto& s = ctx.player.state;
    // A label's value is the offset just past its block, so a jump to it resumes with what
    // follows. It is set before the sub-thread and skip tests, which means labels inside a
    // passed-over group are recorded too.
    if (!text.empty() && text.front() == '#') ctx.player.variables.set(text, static_cast<std::int32_t>(ctx.after_block));

    const language::CommandLine line = language::split_command(text);
    ctx.player.threads.keyword = line.word.substr(0, keyword_chars);

    // A sub-thread carries out nothing but >MOVE. It also leaves before the skip test, so it can
    // neither start nor finish a skipped group.
    if (is_sub_thread(s.current_thread)) {
        if (line.command == Command::move) return actor_line(line.command, line.arguments, ctx);
        return LineEffect::end_cycle;
    }
    // The >END that closes a skipped group is used up here and never reaches dispatch, where it
    // would end the reading thread. Groups are not counted: the first >END closes the skip, even
    // after a second >ACTOR inside it.
    if (s.skip) {
        if (line.command == Command::end) s.skip = false;
        return LineEffect::end_cycle;
    }
    if (line.command == Command::actor || line.command == Command::preload) {
        s.skip = true;
        return LineEffect::end_cycle;
    }
    return dispatch(line, ctx);
}

// Takes a thread out of play: its actor is released, its click regions lose their owner and its
// position becomes -1. The result's wait and delay are cleared even when n is outside the table.
void clean_up_thread(Player& p, int n, StepResult& result)
{
    result.wait = 0;
    result.delay = 0;
    if (!is_table_thread(n)) return;
    release_actor_thread(p, n);
    // The regions keep their slots and the count is unchanged; only the owner is replaced, so slot
    // order is not disturbed.
    for (auto& region : p.click_regions.slot)
        if (region.owner == n) region.owner = no_region_owner;
    // Nothing more to read until the thread is started again: a signal
    // does not wake an ended thread.
    p.threads.position[static_cast<std::size_t>(n)] = -1;
}

} // namespace player
