// The stage in played cards: transparent colours, zoom and mirroring,
// actors drawn by number, and the trail of a draw actor.

#include "scenario_fixture.h"
#include "surface_extent.h"

#include <algorithm>

namespace scenario {
namespace {

constexpr Colour grey = platform::rgb(128, 128, 128);

using pixels::extent_of;

// Each test writes its pictures as GIF files, builds a card from script lines, renders it and
// checks single pixels of the resulting frames. The shared 120 x 80 background is grey, which no
// pose here uses, so grey in a frame means that nothing was drawn over that spot.
class StageScenario : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        write_gif("BG.GIF", {solid(120, 80, grey)});
    }
};

TEST_F(StageScenario, WhiteIsSeeThroughUnlessTheActorChoosesMagenta)
{
    // The magenta square covers 5 to 14 in the pose both ways. With PLAIN at 10,10 it lands on 15
    // to 24, so 11,11 probes the white border and 20,20 the square; KEYED, 40 further right, is
    // probed at the same two places.
    write_gif("POSE.GIF", {framed(20, 20, white, 5, 5, 10, 10, magenta)});
    const Rendered r = render(build({"BG.GIF", ">ACTOR PLAIN", "POSE.GIF", ">END", ">ACTOR KEYED",
                                     ">TRANSPARENT COLOR 255 0 255", "POSE.GIF", ">END", ">START 1 PLAIN AT 10 10 0 0",
                                     ">START 2 KEYED AT 50 10 0 0", ">DELAY 1"}));
    // Without a frame there is nothing for last() to show, so the test stops here.
    ASSERT_GE(r.count(), 1u);
    const platform::Surface f = r.last();
    EXPECT_EQ(f.at(11, 11), grey);
    EXPECT_EQ(f.at(20, 20), magenta);
    EXPECT_EQ(f.at(51, 11), white);
    EXPECT_EQ(f.at(60, 20), grey);
}

TEST_F(StageScenario, ZoomWidensThePoseAroundItsRectangleAndNegativeSizesMirrorIt)
{
    // A red pose with a green band down its left side.
    write_gif("POSE.GIF", {framed(40, 30, red, 0, 0, 3, 30, green)});
    struct Case {
        const char* at;
        platform::Rect drawn;
        bool band_on_the_left;
    } cases[] = {
        {"AT 30 20 10 10", platform::Rect::of(20, 10, 60, 50), true},
        {"AT 30 20 -30 0", platform::Rect::of(40, 20, 20, 30), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        const Rendered r = render(build({"BG.GIF", ">ACTOR A", "POSE.GIF", ">END",
                                         std::string(">START 1 A ") + c.at, ">DELAY 1"}));
        ASSERT_GE(r.count(), 1u);
        const platform::Surface f = r.last();
        platform::Rect all = extent_of(f, red);
        const platform::Rect band = extent_of(f, green);
        // The band replaces red along one side of the pose, so only the union of both extents
        // gives the whole drawn rectangle.
        all = {std::min(all.left, band.left), std::min(all.top, band.top), std::max(all.right, band.right),
               std::max(all.bottom, band.bottom)};
        EXPECT_EQ(all, c.drawn);
        EXPECT_EQ(band.left == c.drawn.left, c.band_on_the_left);
        EXPECT_EQ(band.right == c.drawn.right, !c.band_on_the_left);
    }
}

TEST_F(StageScenario, HigherNumbersLieOnTopWhateverTheOrderOfStarting)
{
    write_gif("R.GIF", {solid(20, 20, red)});
    write_gif("B.GIF", {solid(20, 20, blue)});
    const Rendered r = render(build({"BG.GIF", ">ACTOR RED", "R.GIF", ">END", ">ACTOR BLUE", "B.GIF", ">END",
                                     ">START 2 BLUE AT 10 10 0 0", ">START 1 RED AT 20 20 0 0", ">DELAY 1"}));
    ASSERT_GE(r.count(), 1u);
    const platform::Surface f = r.last();
    EXPECT_EQ(f.at(25, 25), blue);
    EXPECT_EQ(f.at(35, 35), red);
    EXPECT_EQ(f.at(15, 15), blue);
}

TEST_F(StageScenario, ADrawActorLeavesItsTrailInTheBackground)
{
    write_gif("R.GIF", {solid(10, 10, red)});
    const Rendered r = render(build({"BG.GIF", ">ACTOR PEN", "R.GIF", ">END", ">START 1 PEN", ">DELAY 0.5",
                                     ">MOVE 1 10 0 0 0 50 DRAW", ">MOVE 1 40 0 0 0 50 DRAW", ">MOVE 1 70 0 0 0 50",
                                     ">DELAY 1"}));
    ASSERT_GE(r.count(), 1u);
    const platform::Surface f = r.last();
    EXPECT_EQ(f.at(5, 5), grey);     // where it started, before drawing
    EXPECT_EQ(f.at(15, 5), red);     // its trail
    EXPECT_EQ(f.at(45, 5), red);
    EXPECT_EQ(f.at(30, 5), grey);
    EXPECT_EQ(f.at(75, 5), red);     // where it stands now
    EXPECT_EQ(f.at(85, 5), grey);
}

TEST_F(StageScenario, ANewBackgroundTakesNoTrail)
{
    write_gif("R.GIF", {solid(10, 10, red)});
    write_gif("BG2.GIF", {solid(120, 80, yellow)});
    const Rendered r = render(build({"BG.GIF", ">ACTOR PEN", "R.GIF", ">END", ">START 1 PEN", ">DELAY 0.5",
                                     ">MOVE 1 10 0 0 0 50 DRAW", "BG2.GIF", ">DELAY 0.5", ">MOVE 1 40 0 0 0 50",
                                     ">DELAY 1"}));
    ASSERT_GE(r.count(), 1u);
    const platform::Surface f = r.last();
    EXPECT_EQ(f.at(15, 5), yellow);
    EXPECT_EQ(f.at(45, 5), red);
}

// A window is never smaller than its smallest size, but a frame is the
// stage alone: a tiny background after a large one leaves nothing of it.
TEST_F(StageScenario, AFrameIsTheStagePictureWhateverSizeTheWindowIs)
{
    write_gif("TINY.GIF", {solid(13, 13, red)});
    write_gif("WIDE.GIF", {solid(300, 50, blue)});
    write_gif("BIG.GIF", {solid(300, 200, blue)});
    const Rendered r = render(build({"TINY.GIF", ">DELAY 1", "WIDE.GIF", ">DELAY 1", "BIG.GIF", ">DELAY 1",
                                     "TINY.GIF", ">DELAY 1"}), 10);
    std::vector<std::pair<int, int>> sizes;
    for (std::size_t i = 0; i < r.count(); ++i) {
        const platform::Surface f = r.frame(i);
        // Only a change of size is noted, so the number of frames each picture stays up does not
        // matter, while the return to 13 x 13 still counts.
        if (sizes.empty() || sizes.back() != std::pair{f.width(), f.height()}) sizes.emplace_back(f.width(), f.height());
    }
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{13, 13}, {300, 50}, {300, 200}, {13, 13}}));
    const platform::Surface last = r.last();
    ASSERT_EQ(last.width(), 13);
    EXPECT_EQ(last.at(0, 0), red);
    EXPECT_EQ(last.at(12, 12), red);
}

} // namespace
} // namespace scenario
