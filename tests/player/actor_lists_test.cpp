// The lists an actor's lines give, used pose by pose, and >REPEAT over them.

#include "stage_fixture.h"

#include "player/actors.h"

#include <optional>
#include <vector>

using namespace player;
using language::Command;

namespace {

// Gives actors their lists through command lines, then applies them pose by pose with
// apply_actor_lists, without running a thread or painting. The lists live in the actor's slot and
// are used up from the front, so each pose depends on those before it. A new line replaces what is
// left of its list. Pose holds and zooms keep their last entry in force, while moves simply stop.
class ActorLists : public stage_test::StageTest {
protected:
    CommandOutcome line(int thread, Command command, std::string_view arguments, std::uint32_t after = 500)
    {
        CommandOutcome out;
        actor_command(player_, command, arguments, CommandPlace{thread, after - 20, after}, out);
        return out;
    }
    // One pose of actor n: the step's delay and wait after the lists applied.
    std::pair<std::uint32_t, int> pose(int n, std::uint32_t frame_hold = 0)
    {
        player_state().reference_time = read_clock();
        // The frame's hold goes in as the delay, and the lists may replace it or, when it is not
        // zero, be emptied by it.
        std::uint32_t delay = frame_hold;
        int wait = 0;
        apply_actor_lists(player_, n, delay, wait);
        return {delay, wait};
    }
    Actor& actor(int n) { return actors().slot[static_cast<std::size_t>(n)]; }
};

TEST_F(ActorLists, PoseHoldsAreUsedOneAPoseAndTheLastStaysInForce)
{
    line(1, Command::pause, "1 2 3");
    EXPECT_EQ(actor(1).loop_start, 500u);
    std::vector<std::uint32_t> delays;
    for (int i = 0; i < 5; ++i) delays.push_back(pose(1).first);
    EXPECT_EQ(delays, (std::vector<std::uint32_t>{1000, 2000, 3000, 3000, 3000}));
}

TEST_F(ActorLists, LongHoldsWaitsAndFrameHolds)
{
    // The last column is what remains of the list. A final entry stays, as 99 does, while 999 is
    // taken off and leaves the 1 behind it.
    struct Case {
        const char* name;
        const char* list;
        std::uint32_t frame_hold;
        std::uint32_t delay;
        int wait;
        const char* left;
    } cases[] = {
        {"99 seconds hold until woken", "99", 0, hold_forever, 0, "99"},
        {"98.5 seconds are timed", "98.5", 0, 98500, 0, "98.5"},
        {"999 waits for input", "999 1", 0, 0, 1, "1"},
        {"a frame hold empties the list", "2 3", 700, 700, 0, ""},
        {"a half second", "0.5 4", 0, 500, 0, "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh actor keeps the flags and lists of one case out of the next.
        actor(2) = Actor{};
        line(2, Command::pause, c.list);
        const auto [delay, wait] = pose(2, c.frame_hold);
        EXPECT_EQ(delay, c.delay);
        EXPECT_EQ(wait, c.wait);
        EXPECT_EQ(actor(2).pose_holds, c.left);
    }
}

TEST_F(ActorLists, PauseNinetyNineKeepsThePoseTimes)
{
    actor(3).flags |= actor_flag::running;
    line(0, Command::posetime, "3 1.5 2");
    EXPECT_TRUE(actor(3).flags & actor_flag::pose_time);
    // The pose times already set win over this 99, so the holds are 1500 and 2000 ms. Actor 4
    // below has none and holds forever.
    line(3, Command::pause, "99");
    EXPECT_EQ(pose(3).first, 1500u);
    EXPECT_EQ(pose(3).first, 2000u);

    actor(4) = Actor{};
    line(4, Command::pause, "99");
    EXPECT_EQ(pose(4).first, hold_forever);
}

TEST_F(ActorLists, MovesAreAbsoluteOrRelativeAndZoomsFollowThem)
{
    // Two pairs of 10 0 give x 10, then 20; the third pose finds no pair and adds nothing.
    line(1, Command::moveby, "10 0 10 0");
    std::vector<int> xs;
    for (int i = 0; i < 3; ++i) {
        pose(1);
        xs.push_back(actor(1).x);
    }
    EXPECT_EQ(xs, (std::vector<int>{10, 20, 20}));

    line(1, Command::moveto, "5 6 7 8");
    line(1, Command::zoom, "-3 4");
    pose(1);
    EXPECT_EQ(actor(1).x, 5);
    EXPECT_EQ(actor(1).y, 6);
    EXPECT_EQ(actor(1).zoom_x, -3);
    EXPECT_EQ(actor(1).zoom_y, 4);
    pose(1);
    EXPECT_EQ(actor(1).x, 7);
    EXPECT_EQ(actor(1).zoom_x, -3);   // the zoom list ran out and stays

    // A dragged actor keeps its place and its list.
    line(1, Command::moveto, "50 50");
    // While the flag is set the pair is not used up either, so 50 50 is still there afterwards.
    actor(1).flags |= actor_flag::dragged;
    pose(1);
    EXPECT_EQ(actor(1).x, 7);
    EXPECT_EQ(actor(1).moves, "50 50");
}

TEST_F(ActorLists, RepeatGoesBackToTheListUntilItRunsOutOrTheCountIsDone)
{
    struct Case {
        const char* name;
        const char* count;
        std::vector<int> xs;   // the position of every pose shown
    } cases[] = {
        {"0 until the moves run out", "0", {1, 2, 3}},
        {"not a number is the same", "x", {1, 2, 3}},
        {"3 runs three times in all", "3", {1, 2, 3}},
        {"1 runs once", "1", {1}},
        {"2 stops before the list does", "2", {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        actor(5) = Actor{};
        line(5, Command::moveto, "1 0 2 0 3 0 4 0", 300);
        // These two cases get three pairs instead of four, because the list running out is what
        // ends them.
        if (std::string_view(c.count) == "0" || std::string_view(c.count) == "x")
            actor(5).moves = "1 0 2 0 3 0";
        std::vector<int> xs;
        // With a count of 2, the first repeat returns 300, the loop start set by the moveto line,
        // and the second returns nothing, leaving x 1 and 2. The limit of ten stops a repeat that
        // never ends.
        for (int guard = 0; guard < 10; ++guard) {
            pose(5);
            xs.push_back(actor(5).x);
            const CommandOutcome out = line(5, Command::repeat, c.count);
            if (!out.continue_at) break;
            EXPECT_EQ(*out.continue_at, 300u);
        }
        EXPECT_EQ(xs, c.xs);
    }
}

TEST_F(ActorLists, TheCardsOwnListsWork)
{
    line(0, Command::pause, "2");
    EXPECT_EQ(pose(0).first, 2000u);
    // The card's frame hold after an image empties its own list too.
    EXPECT_EQ(pose(0, 400).first, 400u);
    // The frame hold emptied the list, so the earlier 2000 does not come back.
    EXPECT_EQ(pose(0).first, 0u);
}

} // namespace
