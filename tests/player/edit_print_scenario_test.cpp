// >PRINT prints and holds a moment, then the card goes on; >EDIT opens the
// on-stage text editor on its slot, whose caret then blinks.
#include "scenario_fixture.h"

#include "platform/profile.h"

namespace scenario {

namespace {

bool same_pixels(const platform::Surface& a, const platform::Surface& b)
{
    // Sizes are compared first because the loops take their bounds from a alone and would read
    // outside a smaller b.
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.at(x, y) != b.at(x, y)) return false;
    return true;
}

TEST_F(ScenarioTest, APrintHoldsAMomentAndTheCardGoesOn)
{
    write_gif("BG.GIF", {solid(20, 10, red)});
    write_gif("PHOTO.GIF", {solid(20, 10, blue)});
    const Rendered r = render(build({"BG.GIF", ">PRINT", "PHOTO.GIF", ">DELAY 1"}), 5);
    std::vector<std::uint32_t> stage_times;
    std::vector<std::size_t> stage_frames;
    // Printing adds frames of its own, named with the prefix print-, so the stage is judged by the
    // other frames, each kept with its index into r.
    for (std::size_t i = 0; i < r.count(); ++i)
        if (r.index_names[i].rfind("print-", 0) != 0) {
            stage_times.push_back(r.times()[i]);
            stage_frames.push_back(i);
        }
    // Times are in hundredths of a second. No >DELAY stands between the two pictures, so the 20 is
    // the hold of >PRINT itself, 200 ms.
    ASSERT_EQ(stage_times, (std::vector<std::uint32_t>{0, 20}));
    EXPECT_EQ(r.frame(stage_frames[0]).at(5, 5), red);
    EXPECT_EQ(r.frame(stage_frames[1]).at(5, 5), blue);
    EXPECT_EQ(r.report.prints.size(), 1u);
}

TEST_F(ScenarioTest, EditOpensTheEditorOnItsSlotAndItsCaretBlinks)
{
    write_gif("BG.GIF", {solid(80, 40, white)});
    struct Case { const char* name; std::vector<std::string> lines; bool blinks; };
    // The second card lacks only the >EDIT line, which shows that the later frames come from the
    // editor and not from >TEXT.
    const Case cases[] = {
        {"with >EDIT", {"BG.GIF", ">TEXT 1 AT 5 5 SIZE 20 \"ab\"", ">EDIT 1", ">DELAY 2"}, true},
        {"without", {"BG.GIF", ">TEXT 1 AT 5 5 SIZE 20 \"ab\"", ">DELAY 2"}, false},
    };
    for (const auto& c : cases) {
        const Rendered r = render(build(c.lines), 2);
        std::vector<std::uint32_t> times = r.times();
        if (!c.blinks) {
            EXPECT_EQ(times, std::vector<std::uint32_t>{0}) << c.name;
            continue;
        }
        // Opened 100 ms after the step, the caret shows; 700 ms on it hides.
        ASSERT_GE(times.size(), 3u) << c.name;
        // In hundredths, 100 ms is 10, and 700 ms more makes 10 + 70 = 80.
        EXPECT_EQ(times[1], 10u) << c.name;
        EXPECT_EQ(times[2], 80u) << c.name;
        EXPECT_FALSE(same_pixels(r.frame(1), r.frame(2))) << c.name;
        // With the caret hidden the stage equals the frame from before the editor opened, so the
        // caret is the only visible change.
        EXPECT_TRUE(same_pixels(r.frame(0), r.frame(2))) << c.name;
        EXPECT_TRUE(messages().empty()) << testing::PrintToString(messages());
    }
}

} // namespace

} // namespace scenario
