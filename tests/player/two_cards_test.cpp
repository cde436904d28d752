// Two cards played one after the other in one process: the full reset
// between them is a new player, so the second card shows exactly what it
// shows when it is played alone, whatever the first left behind (text
// slots, variables, actors, click regions, the back stack, a stage that
// waits for an actor's next pose).

#include "scenario_fixture.h"

#include "platform/file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scenario {
namespace {

class TwoCards : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        write_gif("BG1.GIF", {solid(90, 60, white)});
        write_gif("BG2.GIF", {solid(70, 50, yellow)});
        write_gif("P.GIF", {solid(8, 8, red), solid(8, 8, blue)});
        write_gif("Q.GIF", {solid(6, 6, green)});
    }

    // A card that leaves much behind when play stops in its middle.
    std::string first_card()
    {
        return build({"BG1.GIF", ">SET S 7", ">TEXT 3 AT 5 40 \"left over\"", ">ACTOR P", ">MOVEBY 4 2 4 2 4 2", "P.GIF",
                      ">REPEAT 0", ">END", ">ACTOR W", "Q.GIF", ">DELAY 60", ">ON 5", "Q.GIF", ">END", ">START 2 P AT 10 10 0 0",
                      ">START 3 W AT 50 30 0 0", ">GRABBABLE 2", ">CLICK 0 0 20 20 0 LOOP #LATER", ">BACKSTOP", ">DELAY 1",
                      "#LATER", ">TEXT 4 \"later\"", ">DELAY 0.5",
                      // The stage waits for actor 3's next pose, a minute away.
                      ">MOVE 3 50 30 0 0 0 NEXT", ">DELAY 99"},
                     "FIRST.VLN");
    }

    // A card that shows a variable, a text, and actor 2 of its own.
    std::string second_card()
    {
        return build({"BG2.GIF", ">TEXT 1 AT 4 4 \"S=`S \"", ">ACTOR Q", ">MOVETO 30 20 40 25", "Q.GIF", ">REPEAT 0", ">END",
                      ">START 2 Q", ">DELAY 0.5", ">TEXT 2 AT 4 30 \"two\"", ">DELAY 0.5", ">EXIT"},
                     "SECOND.VLN");
    }

    // index.txt and every picture it names, as written.
    static std::vector<std::string> written(const Rendered& r)
    {
        std::vector<std::string> files{platform::read_whole_file(r.frames_dir + "/index.txt").value_or("<none>")};
        for (const std::string& name : r.index_names)
            files.push_back(platform::read_whole_file(r.frames_dir + "/" + name).value_or("<none>"));
        return files;
    }
};

TEST_F(TwoCards, TheSecondRendersAsWhenPlayedAlone)
{
    const std::string first = first_card();
    const std::string second = second_card();

    const Rendered alone = render(second, 5);
    ASSERT_TRUE(alone.report.played);
    ASSERT_TRUE(alone.report.card_ended);
    ASSERT_GE(alone.count(), 3u);

    // The first card stops in its middle: texts, a variable, actors on
    // their way, a region, a back stack entry, and a stage that waits.
    const Rendered before = render(first, 2.5, {{{50, 50}, 150}});
    ASSERT_TRUE(before.report.played);
    ASSERT_FALSE(before.report.card_ended);
    ASSERT_GE(before.count(), 2u);

    const Rendered after = render(second, 5);
    ASSERT_TRUE(after.report.card_ended);
    EXPECT_EQ(after.times(), alone.times());
    EXPECT_EQ(after.report.ended_at, alone.report.ended_at);
    const auto expected = written(alone);
    const auto got = written(after);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(got[i] == expected[i]) << (i == 0 ? "index.txt" : after.index_names[i - 1]) << " differs";
}

} // namespace
} // namespace scenario
