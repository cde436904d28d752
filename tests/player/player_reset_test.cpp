/*
 * Checks how far each strength of player_reset reaches, by dirtying the shared player tables and
 * reading them back after one call. Both tests follow the same order: start headless, empty the
 * tables, fill them through leave_a_played_card, reset, compare. The state sits behind accessor
 * functions and outlives a test, so that order matters.
 */
#include "player/player_reset.h"

#include "player/click_regions.h"
#include "player/event_queue.h"
#include "player/player_state.h"
#include "player/program_tables.h"
#include "player/thread_table.h"

#include "cardfile/file_table.h"
#include "language/variables.h"

#include "platform/headless.h"

#include <gtest/gtest.h>

namespace player {
namespace {

// What a card leaves behind halfway through: reading state, a started
// sub-thread, a click region, variables, unpacked files and a back stack.
void leave_a_played_card()
{
    // Each value differs from what a reset should leave, so a field the reset missed shows up as a
    // failure.
    auto& s = player_state();
    s.skip = true;
    s.simultaneous = true;
    s.looped = true;
    s.current_thread = 5;
    s.current_position = 900;
    threads().position[0] = 700;
    threads().sub_position[3] = 400;
    threads().image_cache[0].start = 120;
    click_regions().count = 2;
    language::set_variable("SCORE", 4);
    player_state().files.add(300, "WAV");
    player_state().images.add(120);
    back_stack().depth = 3;
}

TEST(PlayerReset, PartialResetStartsTheCardAgainAndKeepsWhatItLearnt)
{
    platform::start_headless();
    // Without this, entries left by an earlier test would add to the exact counts expected below,
    // such as one file.
    reset_program_tables();
    leave_a_played_card();
    player_reset(false);
    const auto& s = player_state();
    EXPECT_FALSE(s.skip);
    EXPECT_FALSE(s.simultaneous);
    EXPECT_FALSE(s.looped);
    EXPECT_EQ(s.current_thread, 0);
    EXPECT_EQ(s.current_position, 0);
    EXPECT_EQ(threads().position[0], 0);
    EXPECT_EQ(threads().sub_position[3], 0);
    // An emptied cache entry starts at -1, not 0 like the positions.
    EXPECT_EQ(threads().image_cache[0].start, -1);
    EXPECT_EQ(click_regions().count, 0);
    EXPECT_EQ(player_state().images.count(), 0);
    // Kept by a partial reset.
    EXPECT_EQ(language::variable_value("SCORE"), 4);
    EXPECT_EQ(player_state().files.count(), 1);
    EXPECT_EQ(back_stack().depth, 3);
    // Exact equality holds only while the clock stands still between the reset and this read.
    EXPECT_EQ(s.time_zero, read_clock());
}

TEST(PlayerReset, FullResetAlsoForgetsVariablesFilesAndTheBackStack)
{
    platform::start_headless();
    reset_program_tables();
    leave_a_played_card();
    player_reset(true);
    EXPECT_EQ(language::variables().count(), 0u);
    EXPECT_EQ(player_state().files.count(), 0);
    EXPECT_EQ(back_stack().depth, 0);
    EXPECT_EQ(player_state().play_started, read_clock());
    reset_program_tables();
}

} // namespace
} // namespace player
