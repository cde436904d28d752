// The command lines that lay click regions, wake threads, show the
// hourglass and make actors grabbable.

#include "player/interaction.h"

#include "player/actor_table.h"
#include "player/click_regions.h"
#include "player/event_queue.h"
#include "player/thread_table.h"
#include "player/player.h"

#include "language/expression.h"
#include "language/words.h"

#include "platform/cursor.h"
#include "platform/message_box.h"

#include <algorithm>

namespace player {

namespace {

// A plain number: an optional sign and the digits that follow; anything
// else ends it (nothing readable is 0). Kept within 16 bits.
std::int16_t plain_number(std::string_view word)
{
    bool negative = false;
    std::size_t i = 0;
    if (i < word.size() && (word[i] == '-' || word[i] == '+')) negative = word[i++] == '-';
    std::int32_t v = 0;
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) v = std::min(v * 10 + (word[i] - '0'), 32768);
    return static_cast<std::int16_t>(std::clamp(negative ? -v : v, -32768, 32767));
}

std::int32_t next_value(const Player& p, std::string_view& words)
{
    return language::evaluate(language::next_word(words), p.variables);
}

bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

} // namespace

void click_command(Player& p, std::string_view words)
{
    ClickRegion region;
    region.left = plain_number(language::next_word(words));
    region.top = plain_number(language::next_word(words));
    region.right = plain_number(language::next_word(words));
    region.bottom = plain_number(language::next_word(words));
    const std::int32_t target = next_value(p, words);
    (void)language::next_word(words);   // "LOOP"
    const std::int32_t offset = next_value(p, words);
    // A click runs the target from the thread table: a number outside it
    // would send nothing anywhere.
    if (!check_thread_number(target)) return;
    region.owner = static_cast<std::uint16_t>(p.state.current_thread);
    region.target = static_cast<std::uint16_t>(target);
    region.target_offset = offset > 0 ? static_cast<std::uint32_t>(offset) : 0;

    auto& table = p.click_regions;
    for (int i = 0; i < table.count; ++i) {
        ClickRegion& r = table.slot[static_cast<std::size_t>(i)];
        if (r.owner == region.owner && r.left == region.left && r.top == region.top && r.right == region.right &&
            r.bottom == region.bottom) {
            r.target_offset = region.target_offset;
            return;
        }
    }
    if (table.count >= click_region_count) {
        platform::message_box(too_many_regions_text, "", platform::box::ok);
        return;
    }
    table.slot[static_cast<std::size_t>(table.count++)] = region;
}

void noclick_command(Player& p) { p.click_regions.count = 0; }

void resume_command(std::string_view words, StepContext& ctx)
{
    Player& p = ctx.player;
    const std::int32_t n = next_value(p, words);
    if (!check_thread_number(n)) return;
    if (p.state.simultaneous) {
        // The card's reading starts actor n's sub-thread here, as >MOVE n would.
        if (p.state.current_thread != card_thread || n == card_thread) return;
        auto& subs = p.threads.sub_position;
        if (subs[static_cast<std::size_t>(n)] != 0) return;
        subs[static_cast<std::size_t>(n)] = ctx.block_start;
        subs[0] = 1;
        schedule_event(p, timer_of_thread(first_sub_thread + n), 1);
        return;
    }
    // The thread reading the line runs already. An actor that was never
    // started, or has ended, has nothing of its own to read: waking it
    // would read the card as that actor.
    if (n == p.state.current_thread) return;
    if (n != card_thread && (p.actors.slot[static_cast<std::size_t>(n)].flags & actor_flag::running) == 0) return;
    if (p.threads.position[static_cast<std::size_t>(n)] < 0) return;
    cancel_event(p, timer_of_thread(n));
    schedule_event(p, timer_of_thread(n), 0);
}

void hourglass_command() { show_hourglass(); }

void grabbable_command(Player& p, std::string_view words, bool grabbable)
{
    const int t = actor_of_thread(p.state.current_thread);
    const std::int32_t value = blank(words) ? 0 : language::evaluate(words, p.variables);
    const std::int32_t n = value == 0 ? t : value;
    if (!check_thread_number(n)) return;
    Actor& a = p.actors.slot[static_cast<std::size_t>(n)];
    if (grabbable)
        a.flags |= actor_flag::grabbable;
    else
        a.flags &= static_cast<std::uint8_t>(~actor_flag::grabbable);
}

void show_hourglass() { platform::set_cursor(platform::Cursor::wait); }

void show_normal_cursor()
{
    // Only the player's own hourglass: a cursor another part set stays.
    if (platform::current_cursor() == platform::Cursor::wait) platform::set_cursor(platform::Cursor::arrow);
}

} // namespace player
