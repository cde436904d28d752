// Text messages in played cards: the pixels and extents of >TEXT lines with
// their options, >BIGTEXT lines gathered within one step, a text file the
// card carries, values spliced into a text, and the slot range message.

#include "scenario_fixture.h"

#include "shell/main_window.h"
#include "surface_extent.h"

#include "player/text_slots.h"

#include "platform/file.h"
#include "platform/text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace scenario {
namespace {

// The background picture and the surface built by expected() share this size, so a frame can be
// compared with it as a whole.
constexpr int stage_width = 200;
constexpr int stage_height = 120;

// With height 30 and the default weight this is the font a >TEXT line gets when it names no size
// or style.
platform::Font swiss(int height, int weight = platform::weight::normal)
{
    platform::Font f;
    f.height = height;
    f.weight = weight;
    f.family = platform::FontFamily::swiss;
    return f;
}

using pixels::extent_of;

struct Line {
    int x, y;
    std::string text;
};

// The white stage with the lines drawn on it as the platform draws text.
platform::Surface expected(const platform::Font& font, Colour colour, const std::vector<Line>& lines)
{
    platform::Surface s(stage_width, stage_height, white);
    for (const Line& l : lines) platform::draw_text(s, font, l.x, l.y, l.text, colour);
    return s;
}

// Reads the current player's state, so call it after shown() has played the card; n must be 0 to
// 9.
const player::TextSlot& slot(int n) { return shell::current_player().text_slots.slot[static_cast<std::size_t>(n)]; }

class TextScenario : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        // A plain white background means that any other colour in a frame comes from the text.
        write_gif("BG.GIF", {solid(stage_width, stage_height, white)});
    }

    // The last frame of the background followed by `lines` and a hold.
    platform::Surface shown(std::vector<std::string> lines)
    {
        // The list is taken by value, so a case's own lines stay as they were.
        lines.insert(lines.begin(), "BG.GIF");
        lines.push_back(">DELAY 1");
        const Rendered r = render(build(lines));
        // EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns a surface.
        EXPECT_GE(r.count(), 1u);
        return r.last();
    }
};

TEST_F(TextScenario, SlotTwoInRedAtTenTenThirtyHigh)
{
    const platform::Surface f = shown({">TEXT 2 AT 10 10 SIZE 30 COLOR 255 0 0 \"Hello\""});
    EXPECT_EQ(f, expected(swiss(30), red, {{10, 10, "Hello"}}));
    const platform::Rect text = extent_of(f, red);
    const int width = platform::text_extent(swiss(30), "Hello").width;
    ASSERT_FALSE(text.empty());
    // Only loose bounds hold for the ink: it lies somewhere inside the 30-pixel cell, from 10 to
    // 40 down and from 10 to 10 + width across.
    EXPECT_GE(text.left, 10);
    EXPECT_GE(text.top, 10);
    EXPECT_LE(text.right, 10 + width);
    EXPECT_LE(text.bottom, 40);
    EXPECT_GT(text.height(), 15);   // capital letters of a 30-pixel cell
    EXPECT_EQ(platform::font_face(slot(2).font), "Arial");
    EXPECT_EQ(slot(2).extent_right, 10 + width);
    // The last line adds 20 to the recorded bottom whatever the font height, so a single line at
    // 10 gives 10 + 20 = 30, not 40.
    EXPECT_EQ(slot(2).extent_bottom, 30);
}

TEST_F(TextScenario, BigtextLinesOfOneStepMakeOneMessageALineHeightApart)
{
    // One line of the same letters is the measure: a second "HH" below it has the same left and
    // right edges, and only the bottom moves.
    const platform::Rect one = extent_of(shown({">TEXT 1 AT 10 10 \"HH\""}), black);
    ASSERT_FALSE(one.empty());
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int lines_shown;
    } cases[] = {
        {"one step", {">BIGTEXT \"HH\"", ">BIGTEXT \"HH\"", ">TEXT 1 AT 10 10 BIGTEXT"}, 2},
        // A hold ends the step, and the gathered line with it.
        {"two steps", {">BIGTEXT \"HH\"", ">DELAY 0.5", ">BIGTEXT \"HH\"", ">TEXT 1 AT 10 10 BIGTEXT"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::Rect both = extent_of(shown(c.lines), black);
        EXPECT_EQ(both.left, one.left);
        EXPECT_EQ(both.right, one.right);
        EXPECT_EQ(both.top, one.top);
        // Two lines put the bottom one default font height, 30 pixels, lower; a single line leaves
        // it where it was.
        EXPECT_EQ(both.bottom, one.bottom + 30 * (c.lines_shown - 1));
    }
}

TEST_F(TextScenario, SlotTwelveIsReportedAndSetsSlotZero)
{
    const platform::Surface f = shown({">TEXT 12 AT 20 30 \"Twelve\""});
    // Only the slot number is replaced: the place and the text of the line are still used.
    EXPECT_EQ(f, expected(swiss(30), black, {{20, 30, "Twelve"}}));
    EXPECT_EQ(slot(0).text, "Twelve");
    EXPECT_EQ(messages(), (std::vector<std::string>{"Vorlin: Out of range text block number."}));
}

TEST_F(TextScenario, ATextFileWithCrLfLineEndsShowsOneLinePerFileLine)
{
    ASSERT_TRUE(platform::write_whole_file(file("MSG.TXT"), "One\r\nTwo\r\nSix\r\n"));
    const platform::Surface f = shown({">PRELOAD", "MSG.TXT", ">END", ">TEXT 3 AT 10 10 SIZE 25 FILE MSG.TXT"});
    // Each line starts one font height below the last: 10, 35, 60. The line end after "Six" starts
    // no fourth line, so the extent below is 60 + 20.
    EXPECT_EQ(f, expected(swiss(25), black, {{10, 10, "One"}, {10, 35, "Two"}, {10, 60, "Six"}}));
    EXPECT_EQ(slot(3).extent_bottom, 60 + 20);
}

TEST_F(TextScenario, AFileTheCardDidNotUnpackEndsTheThread)
{
    // The compiler leaves a name it did not include as written.
    const platform::Surface f = shown({">TEXT 3 FILE NOSUCH.TXT", ">TEXT 1 AT 10 10 \"after\""});
    // No lines are expected at all: the thread stops at the first >TEXT, so the second never runs
    // and slot 1 stays empty.
    EXPECT_EQ(f, expected(swiss(30), black, {}));
    EXPECT_TRUE(slot(1).text.empty());
}

TEST_F(TextScenario, ABackquoteAtTheVeryEndIsReplacedByItsValue)
{
    // No space follows the spliced word here; the end of the text closes it.
    const platform::Surface f = shown({">SET S 12", ">TEXT 0 AT 10 10 \"Score: `S\""});
    EXPECT_EQ(f, expected(swiss(30), black, {{10, 10, "Score: 12"}}));
}

TEST_F(TextScenario, ATextWhoseFirstWordIsAtSetsSlotZero)
{
    // The slot number is read only when the line begins with a digit, so AT is still taken as an
    // option and sets the place.
    const platform::Surface f = shown({">TEXT AT 30 20 \"Hi\""});
    EXPECT_EQ(f, expected(swiss(30), black, {{30, 20, "Hi"}}));
    EXPECT_EQ(slot(0).text, "Hi");
    EXPECT_TRUE(messages().empty());
}

TEST_F(TextScenario, SizeAndBoldInEitherOrderGiveTheSamePixels)
{
    const platform::Surface size_bold = shown({">TEXT 0 AT 10 10 SIZE 20 BOLD \"Hello\""});
    const platform::Surface bold_size = shown({">TEXT 0 AT 10 10 BOLD SIZE 20 \"Hello\""});
    const platform::Surface plain = shown({">TEXT 0 AT 10 10 SIZE 20 \"Hello\""});
    EXPECT_EQ(size_bold, bold_size);
    EXPECT_EQ(size_bold, expected(swiss(20, platform::weight::bold), black, {{10, 10, "Hello"}}));
    // Shows that bold changes the pixels at this size; otherwise the comparisons above would pass
    // even if BOLD were ignored.
    EXPECT_NE(size_bold, plain);
}

} // namespace
} // namespace scenario
