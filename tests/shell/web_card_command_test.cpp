// vorlin --build PLAYLIST --web on the headless platform: the answers its
// flags give, where the web card goes, and the exit codes that keep the
// earlier file.

#include "shell/web_card_command.h"

#include "gif_oracle.h"
#include "scenario_fixture.h"

#include "platform/headless.h"
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Each test gets its own temporary directory with small pictures, runs the command on a playlist
// there and judges it by exit code, message boxes and files left behind.
class WebCardBatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::start_headless();
        // mkdtemp() writes the final name over the X characters, so it needs a modifiable string.
        std::string templ = (fs::temp_directory_path() / "web-batch-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
        scenario::write_gif(path("SKY.GIF"), {scenario::solid(40, 30, scenario::red)});
        scenario::write_gif(path("DOT.GIF"), {scenario::solid(4, 4, scenario::blue)});
        scenario::write_bmp(path("SEA.BMP"), scenario::solid(40, 30, scenario::blue));
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    // Binary mode keeps the line ends exactly as passed, on every platform.
    void write(const std::string& name, const std::string& text) const { std::ofstream(path(name), std::ios::binary) << text; }
    std::string read(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        // A file that cannot be opened reads as an empty string, which still differs from the
        // "earlier" expected below.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Replaces CARD.MRW on each call, with CR LF after every line.
    void playlist(const Lines& lines) const
    {
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        write("CARD.MRW", text);
    }

    fs::path dir;
    platform::BoxRecorder boxes;
};

const Lines moving = {">actor DOT", "#DOT", ">pause 99", "DOT.GIF", ">repeat 9999", ">end DOT",
                      "SKY.GIF", ">start 1 DOT at 2 2 0 0", ">move 1 8 8 0 0 20", ">delay 1"};

TEST_F(WebCardBatch, TheFlagsAnswerTheQuestionsWithoutAsking)
{
    struct Case {
        Lines flags;
        int looping_blocks;
        int moving_disposal;
    };
    // The middle row shows that --loop leaves the disposal alone; the last puts the flags in the
    // other order, so neither depends on coming first.
    const Case cases[] = {
        {{}, 0, DISPOSE_PREVIOUS},
        {{"--loop"}, 1, DISPOSE_PREVIOUS},
        {{"--reverse-erase", "--loop"}, 1, DISPOSE_BACKGROUND},
    };
    playlist(moving);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.flags));
        Lines args = {path("CARD.MRW"), "--web"};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        boxes.clear();
        ASSERT_EQ(shell::web_card_command(args), 0);
        EXPECT_TRUE(boxes.lines().empty());
        // Without --output the card lands beside the playlist, under its name with the ending GIF.
        const auto gif = test_support::slurp_gif(path("CARD.GIF"));
        // An ASSERT because control(2) below reads the third frame, counted from 0.
        ASSERT_EQ(gif.count(), 3);
        EXPECT_EQ(gif.looping_blocks(), c.looping_blocks);
        EXPECT_EQ(gif.control(2).DisposalMode, c.moving_disposal);
    }
}

TEST_F(WebCardBatch, AFailedBuildExitsOneAndKeepsTheEarlierFile)
{
    struct Case {
        const char* name;
        Lines lines;
        Lines extra;
        std::string message;
    };
    const Case cases[] = {
        {"a BMP background", {"SKY.GIF", ">delay 1", "SEA.BMP", ">delay 1"}, {}, "SEA.BMP: Cannot be incl. in .GIF Animation"},
        {"a missing pose", {"SKY.GIF", ">delay 1", "GONE.GIF", ">delay 1"}, {}, "GONE.GIF: Error opening above file"},
        {"the output is a picture", {"SKY.GIF", ">delay 1"}, {"--output", "SKY.GIF"}, "SKY.GIF: The card would replace above file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playlist(c.lines);
        // Not a valid GIF on purpose: any write to the file, even of a good card, would change
        // this text.
        write("CARD.GIF", "earlier");
        // Read before the command runs, because the last case names this very picture as its
        // output.
        const std::string sky = read("SKY.GIF");
        boxes.clear();
        Lines args = {path("CARD.MRW"), "--web"};
        // Only the picture's name is turned into a full path; the --output flag must pass through
        // unchanged.
        for (const auto& e : c.extra) args.push_back(e == "SKY.GIF" ? path(e) : e);
        EXPECT_EQ(shell::web_card_command(args), 1);
        EXPECT_EQ(boxes.lines(), Lines{c.message});
        EXPECT_EQ(read("CARD.GIF"), "earlier");
        EXPECT_EQ(read("SKY.GIF"), sky);
    }
}

TEST_F(WebCardBatch, WrongWordsAreAUsageError)
{
    // Exit code 2 sets a wrong command line apart from a failed build, which gives 1. The first
    // list lacks a playlist, the second has an unknown flag.
    for (const Lines& args : {Lines{"--web"}, Lines{path("CARD.MRW"), "--web", "--frob"}})
        EXPECT_EQ(shell::web_card_command(args), 2) << testing::PrintToString(args);
}

} // namespace
