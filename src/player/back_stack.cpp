// The back stack: the card's first place, then every place where a thread
// waited for input, so that >BACK can return to the page before the one
// on screen. >SUSPEND waits without leaving a place; >BACKSTOP makes the
// present place the oldest.

#include "player/interaction.h"

#include "player/actor_table.h"
#include "player/click_regions.h"
#include "player/event_queue.h"
#include "player/thread_table.h"
#include "player/player.h"

#include "language/expression.h"

#include <algorithm>

namespace player {

namespace {

Actor& actor_of(Player& p, int thread) { return p.actors.slot[static_cast<std::size_t>(actor_of_thread(thread))]; }

bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

} // namespace

void note_first_back_entry(Player& p, std::int64_t block_start)
{
    auto& back = p.back_stack;
    if (back.depth != 0) return;
    back.slot[0] = BackEntry{static_cast<std::uint32_t>(block_start), 0, 0};
    back.depth = 1;
}

void push_back_entry(Player& p, int thread, std::int64_t offset)
{
    if (!is_valid_thread(thread) || actor_of_thread(thread) > last_actor) return;
    auto& back = p.back_stack;
    if (back.depth >= back_stack_depth) {
        std::move(back.slot.begin() + 1, back.slot.end(), back.slot.begin());
        back.depth = back_stack_depth - 1;
    }
    const Actor& a = actor_of(p, thread);
    back.slot[static_cast<std::size_t>(back.depth++)] =
        BackEntry{static_cast<std::uint32_t>(std::max<std::int64_t>(offset, 0)), a.x, a.y};
}

void suspend_command(StepContext& ctx)
{
    ctx.result.wait = 1;
    ctx.player.state.suspended = true;
}

void backstop_command(StepContext& ctx)
{
    Player& p = ctx.player;
    const Actor& a = actor_of(p, p.state.current_thread);
    auto& back = p.back_stack;
    back.slot[0] = BackEntry{static_cast<std::uint32_t>(ctx.after_block), a.x, a.y};
    back.depth = 1;
}

LineEffect back_command(std::string_view words, StepContext& ctx)
{
    Player& p = ctx.player;
    const int t = p.state.current_thread;
    const std::int32_t c = blank(words) ? t : language::evaluate(words, p.variables);
    if (c != t && !check_thread_number(c)) return LineEffect::end_cycle;
    if (c != t) cancel_event(p, timer_of_thread(c));

    auto& back = p.back_stack;
    back.depth = std::max(back.depth - 3, 0);
    const BackEntry entry = back.slot[static_cast<std::size_t>(back.depth)];
    ++back.depth;
    Actor& a = actor_of(p, c);
    a.x = entry.x;
    a.y = entry.y;

    if (c != t) {
        p.threads.position[static_cast<std::size_t>(c)] = entry.offset;
        schedule_event(p, timer_of_thread(c), 0);
        return LineEffect::end_cycle;
    }
    if (entry.offset == 0) {
        // Nothing was read yet when the entry was made: the card again from
        // its header.
        ctx.file.seek(0);
        if (read_card_start(ctx.player, ctx.file, ctx.card_path) == CardStart::none) {
            ctx.result.stop = Stop::thread;
            return LineEffect::end_cycle;
        }
        return LineEffect::continue_cycle;
    }
    ctx.file.seek(entry.offset);
    return LineEffect::continue_cycle;
}

} // namespace player
