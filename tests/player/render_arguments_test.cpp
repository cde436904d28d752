// A mistake on the render command line says what was wrong before the usage
// lines, and exits 2 without playing anything.

#include "scenario_fixture.h"

#include "platform/file.h"

#include <string>
#include <vector>

namespace scenario {
namespace {

TEST_F(ScenarioTest, RenderArgumentMistakesSayWhatWasWrong)
{
    write_gif("RED.GIF", {solid(10, 10, red)});
    // The card is a valid one, so in the cases that name it the arguments are the only thing that
    // can be refused.
    const std::string card = build({"RED.GIF", ">DELAY 1"});
    const std::string frames = file("frames");
    struct Case {
        std::vector<std::string> args;
        std::string first_line;
    };
    // Each case pairs an argument list with the exact first line expected on the error stream.
    for (const Case& c : {
             Case{{card, "--frames", frames, "--until", "abc"}, "vorlin --render: --until takes seconds, such as 12 or 2.5, not \"abc\""},
             Case{{card, "--frames", frames, "--click", "1,2"}, "vorlin --render: --click takes X,Y@SECONDS, such as 40,30@2.5, not \"1,2\""},
             Case{{card, "--frames"}, "vorlin --render: --frames needs a value"},
             Case{{card, "--frames", frames, "--bogus"}, "vorlin --render: unexpected \"--bogus\""},
             Case{{card, card, "--frames", frames}, "vorlin --render: unexpected \"" + card + "\""},
             Case{{"--frames", frames}, "vorlin --render: no card given"},
             Case{{card}, "vorlin --render: --frames DIR is needed"},
         }) {
        // The capture must begin before the command and be collected right after it, so that each
        // case sees only its own output.
        testing::internal::CaptureStderr();
        const int status = shell::render_command(c.args);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << c.first_line;
        // Only the text before the first line break is compared; the usage lines after it are
        // searched for their opening alone.
        EXPECT_EQ(err.substr(0, err.find('\n')), c.first_line);
        EXPECT_NE(err.find("usage: vorlin --render CARD --frames DIR"), std::string::npos) << c.first_line;
    }
    // Checked once after all cases: the directory would exist if even one of them had got as far
    // as writing frames.
    EXPECT_FALSE(platform::file_exists(frames));
}

} // namespace
} // namespace scenario
