#include "player/player_reset.h"

#include "player/event_queue.h"
#include "player/player.h"


#include "platform/headless.h"

#include <gtest/gtest.h>

#include "player_fixture.h"
#include "program_tables_fixture.h"

namespace player {
namespace {

// What a card leaves behind halfway through: reading state, a started
// sub-thread, a click region, variables, unpacked files and a back stack.
void leave_a_played_card(Player& p)
{
    auto& s = p.state;
    s.skip = true;
    s.simultaneous = true;
    s.looped = true;
    s.current_thread = 5;
    s.current_position = 900;
    p.threads.position[0] = 700;
    p.threads.sub_position[3] = 400;
    p.threads.image_cache[0].start = 120;
    p.click_regions.count = 2;
    p.variables.set("SCORE", 4);
    p.state.files.add(300, "WAV");
    p.state.images.add(120);
    p.back_stack.depth = 3;
}

class PlayerReset : public test_support::ProgramTablesTest, protected test_support::PlayerFixture {};

TEST_F(PlayerReset, PartialResetStartsTheCardAgainAndKeepsWhatItLearnt)
{
    platform::start_headless();
    leave_a_played_card(player);
    player_reset(player, false);
    const auto& s = player.state;
    EXPECT_FALSE(s.skip);
    EXPECT_FALSE(s.simultaneous);
    EXPECT_FALSE(s.looped);
    EXPECT_EQ(s.current_thread, 0);
    EXPECT_EQ(s.current_position, 0);
    EXPECT_EQ(player.threads.position[0], 0);
    EXPECT_EQ(player.threads.sub_position[3], 0);
    EXPECT_EQ(player.threads.image_cache[0].start, -1);
    EXPECT_EQ(player.click_regions.count, 0);
    EXPECT_EQ(player.state.images.count(), 0);
    // Kept by a partial reset.
    EXPECT_EQ(player.variables.value_of("SCORE"), 4);
    EXPECT_EQ(player.state.files.count(), 1);
    EXPECT_EQ(player.back_stack.depth, 3);
    EXPECT_EQ(s.time_zero, read_clock());
}

TEST_F(PlayerReset, FullResetAlsoForgetsVariablesFilesAndTheBackStack)
{
    platform::start_headless();
    leave_a_played_card(player);
    player_reset(player, true);
    EXPECT_EQ(player.variables.count(), 0u);
    EXPECT_EQ(player.state.files.count(), 0);
    EXPECT_EQ(player.back_stack.depth, 0);
    EXPECT_EQ(player.state.play_started, read_clock());
}

} // namespace
} // namespace player
