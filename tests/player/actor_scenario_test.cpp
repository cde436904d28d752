// Actors in played cards: pose holds, move lists, repeats, waits,
// simultaneous moves and restarts, seen in the frames the card paints and
// their times.

#include "scenario_fixture.h"

#include <optional>
#include <ostream>
#include <vector>

namespace scenario {
namespace {

constexpr Colour grey = platform::rgb(128, 128, 128);
constexpr Colour cyan = platform::rgb(0, 255, 255);
constexpr Colour orange = platform::rgb(255, 128, 0);

// What the frames show at one pixel, one entry each time it changes:
// the time and the colour.
struct Change {
    std::uint32_t time;
    Colour colour;
    bool operator==(const Change&) const = default;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.time << ":" << std::hex << c.colour << std::dec; }

std::vector<Change> changes_at(const Rendered& r, int x, int y)
{
    std::vector<Change> out;
    for (std::size_t i = 0; i < r.count(); ++i) {
        const platform::Surface f = r.frame(i);
        if (!f.contains(x, y)) continue;
        const Colour c = f.at(x, y);
        if (out.empty() || out.back().colour != c) out.push_back({r.times()[i], c});
    }
    return out;
}

// The left edge of `c` on row y of each frame where it first shows at a
// new place.
std::vector<int> left_edges(const Rendered& r, int y, Colour c)
{
    std::vector<int> out;
    for (std::size_t i = 0; i < r.count(); ++i) {
        const platform::Surface f = r.frame(i);
        for (int x = 0; y < f.height() && x < f.width(); ++x) {
            if (f.at(x, y) != c) continue;
            if (out.empty() || out.back() != x) out.push_back(x);
            break;
        }
    }
    return out;
}

class ActorScenario : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        write_gif("BG.GIF", {solid(100, 60, grey)});
    }
};

TEST_F(ActorScenario, PoseHoldsPaceTheGroupAndTheLastOneStays)
{
    const Colour colours[] = {red, green, blue, yellow, cyan};
    std::vector<std::string> card = {"BG.GIF", ">ACTOR BIRD", ">PAUSE 1 2 3"};
    for (int i = 0; i < 5; ++i) {
        const std::string name = "P" + std::to_string(i) + ".GIF";
        write_gif(name, {solid(10, 10, colours[i])});
        card.push_back(name);
    }
    card.insert(card.end(), {">END", ">START 1 BIRD AT 20 20 0 0", ">DELAY 20"});
    const Rendered r = render(build(card));
    ASSERT_TRUE(r.report.played);
    EXPECT_EQ(changes_at(r, 25, 25), (std::vector<Change>{{0, grey}, {0, red}, {100, green}, {300, blue},
                                                          {600, yellow}, {900, cyan}}));
}

TEST_F(ActorScenario, RelativeMovesStopWhenTheListRunsOut)
{
    write_gif("P.GIF", {solid(10, 10, red), solid(10, 10, red), solid(10, 10, red)});
    const Rendered r = render(build({"BG.GIF", ">ACTOR A", ">PAUSE 1", ">MOVEBY 10 0 10 0", "P.GIF", ">END",
                                     ">START 1 A", ">DELAY 5"}));
    EXPECT_EQ(left_edges(r, 5, red), (std::vector<int>{10, 20}));
    // The third pose is shown, in the same place.
    std::size_t poses = 0;
    for (const Change& c : changes_at(r, 25, 5)) poses += c.colour == red;
    EXPECT_EQ(poses, 1u);
    EXPECT_EQ(r.last().at(25, 5), red);
}

TEST_F(ActorScenario, RepeatZeroRunsUntilTheMoveListIsUsed)
{
    write_gif("P.GIF", {solid(10, 10, red)});
    write_gif("Q.GIF", {solid(10, 10, blue)});
    const Rendered r = render(build({"BG.GIF", ">ACTOR A", ">MOVETO 10 0 30 0 50 0", "P.GIF", ">DELAY 1",
                                     ">REPEAT 0", "Q.GIF", ">END", ">START 1 A", ">DELAY 10"}));
    EXPECT_EQ(left_edges(r, 5, red), (std::vector<int>{10, 30, 50}));
    // Past the repeat the group goes on, where the list left the actor.
    EXPECT_EQ(left_edges(r, 5, blue), (std::vector<int>{50}));
    EXPECT_EQ(changes_at(r, 55, 5).back(), (Change{300, blue}));
}

TEST_F(ActorScenario, WaitAllMakesEveryLaterPoseWaitForInput)
{
    write_gif("P.GIF", {solid(10, 10, red)});
    write_gif("Q.GIF", {solid(10, 10, blue)});
    const Rendered r = render(build({"BG.GIF", ">ACTOR A", ">WAITALL", "P.GIF", "Q.GIF", ">END", ">START 1 A",
                                     ">DELAY 3"}));
    EXPECT_EQ(changes_at(r, 5, 5), (std::vector<Change>{{0, grey}, {0, red}}));
    const auto m = messages();
    EXPECT_NE(std::find(m.begin(), m.end(), "Vorlin: Specify a control tool or click region to handle user input"),
              m.end());
}

TEST_F(ActorScenario, SimultaneousMovesRunTogetherAndTheCardGoesOnAfterTheSlowest)
{
    write_gif("P.GIF", {solid(10, 10, red)});
    write_gif("Q.GIF", {solid(10, 10, blue)});
    write_gif("END.GIF", {solid(100, 60, orange)});
    const Rendered r = render(build({"BG.GIF", ">ACTOR A", "P.GIF", ">END", ">ACTOR B", "Q.GIF", ">END",
                                     ">START 1 A", ">START 2 B AT 0 30 0 0", ">DELAY 1", ">SIMULTANEOUS",
                                     ">MOVE 1 50 0 0 0 100", ">MOVE 2 50 30 0 0 300", ">DELAY 1", "END.GIF",
                                     ">DELAY 1"}));
    const auto one = changes_at(r, 55, 5);
    const auto two = changes_at(r, 55, 35);
    ASSERT_EQ(one.size(), 2u);
    ASSERT_EQ(two.size(), 2u);
    // Both actors reach their places at once when the moves are read, after
    // the hold and the two starts' yields of 10 ms.
    EXPECT_EQ(one[1], (Change{102, red}));
    EXPECT_EQ(two[1], (Change{102, blue}));
    // The card goes on one second after the slower move's three seconds.
    EXPECT_EQ(changes_at(r, 90, 50).back(), (Change{502, orange}));
}

TEST_F(ActorScenario, MoveNextShowsTheActorsNextPoseAtItsNewPlace)
{
    write_gif("P.GIF", {solid(10, 10, red)});
    write_gif("Q.GIF", {solid(10, 10, blue)});
    const Rendered r = render(build({"BG.GIF", ">ACTOR A", ">PAUSE 99", "P.GIF", "Q.GIF", ">END", ">START 1 A",
                                     ">DELAY 0.5", ">MOVE 1 30 0 0 0 0 NEXT", ">DELAY 1"}));
    EXPECT_EQ(left_edges(r, 5, red), (std::vector<int>{0}));
    EXPECT_EQ(left_edges(r, 5, blue), (std::vector<int>{30}));
    EXPECT_EQ(changes_at(r, 35, 5), (std::vector<Change>{{0, grey}, {51, blue}}));
}

TEST_F(ActorScenario, StartingARunningActorRestartsItOnce)
{
    write_gif("P.GIF", {solid(10, 10, red)});
    write_gif("Q.GIF", {solid(10, 10, blue)});
    const Rendered r = render(build({"BG.GIF", ">ACTOR A", ">PAUSE 1", "P.GIF", "Q.GIF", ">END", ">START 1 A",
                                     ">DELAY 1.5", ">START 1 A", ">DELAY 5"}));
    EXPECT_EQ(changes_at(r, 5, 5),
              (std::vector<Change>{{0, grey}, {0, red}, {100, blue}, {151, grey}, {151, red}, {251, blue}}));
}

} // namespace
} // namespace scenario
