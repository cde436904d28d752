// Cards that answer the mouse, played headless with clicks and drags:
// click regions and which one acts, regions on a moving or cleared actor,
// the full region table, grabbing and dragging actors, the back stack over
// pages, >SUSPEND, >BACKSTOP, >RESUME and the hourglass.

#include "scenario_fixture.h"

#include "player/interaction.h"

#include "platform/cursor.h"
#include "platform/message_box.h"

#include <algorithm>
#include <map>
#include <string>

namespace scenario {
namespace {

using shell::RenderClick;
using shell::RenderDrag;

// The time of the first frame whose pixel at (x, y) is `c`, or -1.
long first_time(const Rendered& r, int x, int y, Colour c)
{
    for (std::size_t i = 0; i < r.count(); ++i)
        if (r.frame(i).at(x, y) == c) return static_cast<long>(r.times()[i]);
    return -1;
}

// A click at (x, y) after `seconds` of play.
RenderClick click(int x, int y, double seconds) { return {{x, y}, static_cast<std::uint32_t>(seconds * 100 + 0.5)}; }

class Interaction : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        write_gif("RED.GIF", {solid(40, 30, red)});
        write_gif("BLUE.GIF", {solid(40, 30, blue)});
        write_gif("GREEN.GIF", {solid(40, 30, green)});
    }

    // The background colour at (1, 1) of the last frame.
    static Colour shown(const Rendered& r) { return r.last().at(1, 1); }
};

TEST_F(Interaction, TheFirstRegionUnderTheClickRunsItsThreadAtOnce)
{
    const std::string card = build({"RED.GIF", ">CLICK 0 0 20 20 0 LOOP #A", ">CLICK 10 10 30 29 0 LOOP #B",
                                    ">WAIT ", "#A", "BLUE.GIF", ">END", "#B", "GREEN.GIF", ">END"});
    struct Case {
        int x, y;
        Colour expected;
    };
    // Both regions, the second alone, the edges of each, and outside both.
    for (const Case c : {Case{15, 15, blue}, Case{25, 25, green}, Case{20, 20, blue}, Case{0, 0, blue},
                         Case{30, 29, green}, Case{35, 5, red}, Case{31, 25, red}}) {
        const Rendered r = render(card, 5, {click(c.x, c.y, 1)});
        EXPECT_EQ(shown(r), c.expected) << c.x << "," << c.y;
        if (c.expected != red) {
            EXPECT_EQ(r.times().back(), 100u) << c.x << "," << c.y;
        }
    }
}

TEST_F(Interaction, SameCornersFromTheSameThreadTakeTheLaterLabelAndASixteenthRegionIsRefused)
{
    std::vector<std::string> lines = {"RED.GIF"};
    // Fifteen regions along the top-left corner, all leading to #A.
    for (int k = 0; k < 15; ++k) lines.push_back(">CLICK 0 0 1 " + std::to_string(k) + " 0 LOOP #A");
    lines.push_back(">CLICK 30 20 39 29 0 LOOP #B");   // the sixteenth
    lines.push_back(">CLICK 0 0 1 0 0 LOOP #B");       // the first again, now to #B
    for (const char* line : {">WAIT ", "#A", "BLUE.GIF", ">END", "#B", "GREEN.GIF", ">END"}) lines.push_back(line);
    const std::string card = build(lines);

    EXPECT_EQ(shown(render(card, 5, {click(35, 25, 1)})), red);   // the refused region is not there
    const auto m = messages();
    EXPECT_EQ(std::count(m.begin(), m.end(), std::string(": ") + player::too_many_regions_text), 1);
    EXPECT_EQ(shown(render(card, 5, {click(0, 0, 1)})), green);   // the first region took #B
    EXPECT_EQ(shown(render(card, 5, {click(1, 5, 1)})), blue);    // the others kept #A
}

TEST_F(Interaction, ARegionLiesOnItsOwnersPictureAndFollowsIt)
{
    write_gif("BG.GIF", {solid(60, 40, white)});
    write_gif("BOX.GIF", {solid(10, 10, red)});
    write_gif("HIT.GIF", {solid(60, 40, green)});
    struct Case {
        const char* line;   // what the card does to actor 1 before it waits
        int x, y;
        bool branches;
    };
    for (const Case c : {Case{">DELAY 0.1", 5, 5, true}, Case{">MOVE 1 40 20 0 0 0", 45, 25, true},
                         Case{">MOVE 1 40 20 0 0 0", 5, 5, false}, Case{">CLEAR 1", 5, 5, false},
                         Case{">EXIT 1", 5, 5, false}}) {
        const Rendered r = render(build({"BG.GIF", ">ACTOR BOX", ">CLICK 0 0 9 9 0 LOOP #HIT", "BOX.GIF", ">DELAY 99",
                                         ">END", ">START 1 BOX", ">DELAY 0.5", c.line, ">WAIT ", "#HIT", "HIT.GIF",
                                         ">END"}),
                                  5, {click(c.x, c.y, 1)});
        EXPECT_EQ(r.last().at(59, 0), c.branches ? green : white) << c.line << " " << c.x << "," << c.y;
    }
}

TEST_F(Interaction, RenderTakesDragsAsPointToPointAtSeconds)
{
    const std::string card = build({"RED.GIF", ">DELAY 1"});
    for (const char* bad : {"1,2-3,4", "1,2@1", "1,2-3@1", "1,2-3,4@", "a,2-3,4@1", "1,2-3,4@x", "-1,2-3,4@1"})
        EXPECT_EQ(shell::render_command({card, "--frames", file("bad"), "--drag", bad}), 2) << bad;
    EXPECT_EQ(shell::render_command({card, "--frames", file("good"), "--drag", "1,2-30,4@0.5", "--click", "3,3@0.2"}), 0);
}

class Dragging : public Interaction {
protected:
    void SetUp() override
    {
        Interaction::SetUp();
        write_gif("FIELD.GIF", {solid(120, 80, white)});
        write_gif("BOX.GIF", {solid(10, 10, red)});
    }

    // Actor 1, 10 x 10 with its centre at (25, 25), grabbable, on a still stage.
    std::string card() { return build({"FIELD.GIF", ">ACTOR BOX", "BOX.GIF", ">DELAY 99", ">END",
                                       ">START 1 BOX AT 20 20 0 0", ">GRABBABLE 1", ">DELAY 99"}); }
};

// The leftmost red column of row y, or -1.
int red_from(const platform::Surface& s, int y)
{
    for (int x = 0; x < s.width(); ++x)
        if (s.at(x, y) == red) return x;
    return -1;
}

TEST_F(Dragging, APressWithin24PixelsOfTheCentreGrabsTheActor)
{
    const std::string c = card();
    struct Case {
        int dx, dy;
        bool grabbed;
    };
    for (const Case k : {Case{24, 0, true}, Case{0, 24, true}, Case{-24, -24, true}, Case{25, 0, false},
                         Case{0, -25, false}, Case{24, 25, false}}) {
        const platform::Point press{25 + k.dx, 25 + k.dy};
        // Dragged by (60, 30): the centre keeps its distance from the mouse.
        const Rendered r = render(c, 5, {}, {RenderDrag{press, {press.x + 60, press.y + 30}, 100}});
        const platform::Surface last = r.last();
        EXPECT_EQ(last.at(25, 25), k.grabbed ? white : red) << k.dx << "," << k.dy;
        EXPECT_EQ(last.at(85, 55), k.grabbed ? red : white) << k.dx << "," << k.dy;
    }
}

TEST_F(Dragging, TheDraggedActorFollowsTheMouseInStepsOfAtMostFourPixels)
{
    const Rendered r = render(card(), 5, {}, {RenderDrag{{25, 25}, {75, 25}, 100}});
    std::vector<int> lefts;
    for (std::size_t i = 0; i < r.count(); ++i)
        if (r.times()[i] == 100) lefts.push_back(red_from(r.frame(i), 25));
    ASSERT_GE(lefts.size(), 13u);   // 50 pixels in steps of at most 4
    EXPECT_EQ(lefts.front(), 20);
    EXPECT_EQ(lefts.back(), 70);
    for (std::size_t i = 1; i < lefts.size(); ++i) {
        EXPECT_GE(lefts[i], lefts[i - 1]);
        EXPECT_LE(lefts[i] - lefts[i - 1], 4);
    }
}

TEST_F(Dragging, GrabbableInTheCardsThreadMarksTheBackgroundWhichIsNeverGrabbed)
{
    write_gif("MARK.GIF", {framed(40, 30, white, 18, 13, 4, 4, blue)});
    const Rendered r = render(build({"MARK.GIF", ">GRABBABLE", ">DELAY 99"}), 5, {},
                              {RenderDrag{{20, 15}, {35, 25}, 100}});
    ASSERT_GE(r.count(), 1u);
    EXPECT_EQ(r.last().at(19, 14), blue);
    EXPECT_EQ(r.last().at(34, 24), white);
}

// Pages of a card, each a picture and a wait, with "next" (left half) and
// "back" (right half) regions; page k (from 1) is painted in page_colour(k).
Colour page_colour(int k) { return platform::rgb(10 * k, 255 - 10 * k, 100); }

class Pages : public Interaction {
protected:
    // `extra[k]` is a line put at the start of page k; `wait[k]` replaces its wait.
    std::string pages(int count, std::map<int, std::string> extra = {}, std::map<int, std::string> wait = {},
                      const std::string& back_line = ">CLICK 20 0 39 29 0 LOOP #GOBACK")
    {
        std::vector<std::string> lines;
        for (int k = 1; k <= count; ++k) {
            const std::string name = "P" + std::to_string(k) + ".GIF";
            write_gif(name, {solid(40, 30, page_colour(k))});
            lines.push_back("#P" + std::to_string(k));
            if (extra.count(k)) lines.push_back(extra[k]);
            lines.push_back(name);
            lines.push_back(">NOCLICK");
            if (k < count) lines.push_back(">CLICK 0 0 19 29 0 LOOP #P" + std::to_string(k + 1));
            lines.push_back(back_line);
            lines.push_back(wait.count(k) ? wait[k] : ">WAIT ");
        }
        lines.push_back(">END");
        lines.push_back("#GOBACK");
        lines.push_back(">BACK");
        lines.push_back(">END");
        return build(lines);
    }

    // `nexts` clicks on "next", then `backs` on "back", a tenth of a second apart.
    static std::vector<RenderClick> clicks(int nexts, int backs)
    {
        std::vector<RenderClick> out;
        double t = 1;
        for (int i = 0; i < nexts; ++i, t += 0.1) out.push_back(click(5, 5, t));
        for (int i = 0; i < backs; ++i, t += 0.1) out.push_back(click(30, 5, t));
        return out;
    }

    // The page the last frame shows (0 when none matches).
    static int page_shown(const Rendered& r)
    {
        for (int k = 1; k <= 25; ++k)
            if (r.last().at(1, 1) == page_colour(k)) return k;
        return 0;
    }
};

TEST_F(Pages, BackReturnsToThePageBeforeTheOneOnScreen)
{
    const std::string card = pages(4);
    struct Case {
        int nexts, backs, page;
    };
    // Back at the first wait, or right after it, is the card's first place;
    // from page k it is page k - 1, and back again goes further, down to page 1.
    for (const Case c : {Case{0, 0, 1}, Case{0, 1, 1}, Case{1, 1, 1}, Case{2, 1, 2}, Case{3, 1, 3}, Case{3, 2, 2},
                         Case{3, 3, 1}, Case{3, 4, 1}}) {
        const Rendered r = render(card, 10, clicks(c.nexts, c.backs));
        EXPECT_EQ(page_shown(r), c.page) << c.nexts << " next, " << c.backs << " back";
    }
}

TEST_F(Pages, TwentyOneWaitsDropTheOldestPlaceAndBackStillGoesOnePage)
{
    const std::string card = pages(22);
    EXPECT_EQ(page_shown(render(card, 20, clicks(21, 0))), 22);
    EXPECT_EQ(page_shown(render(card, 20, clicks(21, 1))), 21);
    EXPECT_EQ(page_shown(render(card, 20, clicks(21, 2))), 20);
}

TEST_F(Pages, SuspendLeavesNoPlaceAndBackstopIsTheEarliestPlace)
{
    // Page 2 waits without a place: back from page 3 passes over it.
    EXPECT_EQ(page_shown(render(pages(4, {}, {{2, ">SUSPEND"}}), 10, clicks(2, 1))), 1);
    // A backstop at the start of page 2: back from page 2 stays there, and
    // from page 3 goes no further than page 2.
    const std::string stopped = pages(4, {{2, ">BACKSTOP"}});
    EXPECT_EQ(page_shown(render(stopped, 10, clicks(1, 1))), 2);
    EXPECT_EQ(page_shown(render(stopped, 10, clicks(2, 2))), 2);
}

TEST_F(Pages, BackOfAnotherThreadSendsThatThreadBackAndTheReaderGoesOn)
{
    // The back region runs actor 1's thread from #OTHER: it sends the
    // card's thread back a page, then reads on to its title line.
    std::vector<std::string> lines;
    for (int k = 1; k <= 3; ++k) {
        const std::string name = "P" + std::to_string(k) + ".GIF";
        write_gif(name, {solid(40, 30, page_colour(k))});
        for (const std::string& line : {"#P" + std::to_string(k), name, std::string(">NOCLICK"),
                                        ">CLICK 0 0 19 29 0 LOOP #P" + std::to_string(k + 1),
                                        std::string(">CLICK 20 0 39 29 1 LOOP #OTHER"), std::string(">WAIT ")})
            lines.push_back(line);
    }
    for (const char* line : {"#P4", ">END", "#OTHER", ">BACK 0", ">TITLE \"read on\"", ">END"}) lines.push_back(line);
    const Rendered r = render(build(lines), 10, clicks(2, 1));
    EXPECT_EQ(r.last().at(1, 1), page_colour(2));
    EXPECT_EQ(r.report.caption, "read on");
}

TEST_F(Interaction, ResumeWakesAThreadAtOnceUnlessMovesRunSimultaneously)
{
    write_gif("BG.GIF", {solid(60, 40, white)});
    write_gif("ONE.GIF", {solid(10, 10, red)});
    write_gif("TWO.GIF", {solid(10, 10, blue)});
    const std::vector<std::string> actor = {"BG.GIF", ">ACTOR A", "ONE.GIF", ">DELAY 99", "TWO.GIF", ">DELAY 99",
                                            ">END", ">START 1 A", ">DELAY 1"};
    auto with = [&](std::vector<std::string> tail) {
        std::vector<std::string> lines = actor;
        lines.insert(lines.end(), tail.begin(), tail.end());
        return build(lines);
    };
    // Without >SIMULTANEOUS the actor shows its next pose at once.
    const Rendered woken = render(with({">RESUME 1", ">DELAY 2"}), 10);
    EXPECT_EQ(woken.last().at(5, 5), blue);
    // The card's hold began after >START's 10 ms.
    EXPECT_EQ(first_time(woken, 5, 5, blue), 101);
    // After it the line starts the actor's moves instead: it is not woken,
    // and its >MOVE runs.
    const Rendered moved = render(with({">SIMULTANEOUS", ">RESUME 1", ">MOVE 1 30 20 0 0 50", ">DELAY 1"}), 10);
    EXPECT_EQ(moved.last().at(35, 25), red);
    EXPECT_EQ(moved.last().at(5, 5), white);
}

TEST_F(Interaction, HourglassShowsUntilThePlayerNextWaits)
{
    std::vector<platform::Cursor> at_message;
    platform::set_box_handler([&](const platform::BoxRecord& b) {
        at_message.push_back(platform::current_cursor());
        return platform::safe_answer(b.style);
    });
    // Play starts under the hourglass; each message shows the cursor of its moment.
    render(build({"RED.GIF", ">EXIT 21", ">DELAY 0.5", ">EXIT 22", ">HOURGLASS", ">EXIT 23", ">DELAY 0.5", ">EXIT 24"}),
           5);
    using platform::Cursor;
    EXPECT_EQ(at_message, (std::vector<Cursor>{Cursor::wait, Cursor::arrow, Cursor::wait, Cursor::arrow}));
    EXPECT_EQ(platform::current_cursor(), Cursor::arrow);
}

} // namespace
} // namespace scenario
