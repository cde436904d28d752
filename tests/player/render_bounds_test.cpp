// What a hostile card can make a headless render do, and what it cannot:
// the bounds of time, pictures and messages, a print that becomes a
// picture, the exit status when nothing was shown or no card was there,
// and the files of the current folder that a run leaves alone.

#include "scenario_fixture.h"

#include "player/sound.h"
#include "shell/render_command.h"

#include "platform/file.h"
#include "platform/paths.h"
#include "platform/png.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace scenario {
namespace {

// Two pictures a hundredth apart, for ever: a hundred frames a second.
std::vector<std::string> flicker_card() { return {"#TOP", "RED.GIF", ">DELAY 0.01", "BLUE.GIF", ">DELAY 0.01", ">LOOP #TOP"}; }

struct Command {
    int status = -1;
    std::string err;
};

Command run_render(const std::vector<std::string>& args)
{
    testing::internal::CaptureStderr();
    Command c;
    c.status = shell::render_command(args);
    c.err = testing::internal::GetCapturedStderr();
    return c;
}

TEST_F(ScenarioTest, UntilIsBoundedUnlessRaised)
{
    write_gif("RED.GIF", {solid(10, 10, red)});
    const std::string card = build({"RED.GIF", ">DELAY 1"});
    const std::string frames = file("frames");
    struct Case {
        std::vector<std::string> extra;
        int status;
        std::string first_line;   // of stderr ("" for none)
    };
    for (const Case& c : {
             Case{{"--until", "1200"}, 2, "vorlin --render: --until is at most 600 seconds (--max-until SECONDS raises the bound)"},
             Case{{"--until", "21000000"}, 2, "vorlin --render: --until is at most 600 seconds (--max-until SECONDS raises the bound)"},
             Case{{"--max-until", "90000"}, 2, "vorlin --render: --max-until takes seconds up to 86400, not \"90000\""},
             Case{{"--max-frames", "0"}, 2, "vorlin --render: --max-frames takes a number of pictures, not \"0\""},
             Case{{"--until", "1200", "--max-until", "1300"}, 0, ""},
             Case{{"--max-until", "60"}, 0, ""},   // the default 120 s comes down to the bound
             Case{{"--until", "600"}, 0, ""},
         }) {
        std::vector<std::string> args = {card, "--frames", frames};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        SCOPED_TRACE(testing::PrintToString(c.extra));
        const Command r = run_render(args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.first_line);
    }
}

TEST_F(ScenarioTest, PlayStopsAtThePictureCapAndSaysSo)
{
    write_gif("RED.GIF", {solid(10, 10, red)});
    write_gif("BLUE.GIF", {solid(10, 10, blue)});
    const std::string card = build(flicker_card());

    shell::RenderOptions options;
    options.card = card;
    options.frames = file("capped");
    options.until_hundredths = 60000;
    options.max_frames = 50;
    const shell::RenderReport report = shell::render_card(options);
    EXPECT_TRUE(report.frame_cap_reached);
    EXPECT_EQ(report.frames.size(), 50u);
    // Stopped soon after the cap, not at --until.
    EXPECT_LT(report.ended_at, 300u);
    EXPECT_FALSE(platform::file_exists(file("capped/000050.png")));
    const auto index = platform::read_whole_file(file("capped/index.txt"));
    ASSERT_TRUE(index.has_value());
    EXPECT_EQ(std::count(index->begin(), index->end(), '\n'), 50);
    EXPECT_EQ(messages(), std::vector<std::string>{"vorlin: Play stopped after 50 pictures (--max-frames raises the cap)."});

    // The command fails; the cap can be raised.
    const Command capped = run_render({card, "--frames", file("c2"), "--until", "2", "--max-frames", "20"});
    EXPECT_EQ(capped.status, 1);
    const Command raised = run_render({card, "--frames", file("c3"), "--until", "2", "--max-frames", "1000"});
    EXPECT_EQ(raised.status, 0);
    EXPECT_TRUE(platform::file_exists(file("c3/000150.png")));
}

TEST_F(ScenarioTest, AMessageShownAgainAndAgainIsPrintedOnceAndThenItsCount)
{
    // More labels at play than the variable table holds: one box a loop,
    // a hundred loops a second.
    write_gif("RED.GIF", {solid(10, 10, red)});
    std::vector<std::string> lines = {"#TOP", "RED.GIF"};
    for (int i = 1; i <= 38; ++i) lines.push_back("#L" + std::to_string(i));
    lines.insert(lines.end(), {">DELAY 0.01", ">LOOP #TOP"});
    const std::string card = build(lines);
    boxes.clear();
    render(card, 5);
    ASSERT_EQ(messages().size(), 2u) << testing::PrintToString(messages());
    EXPECT_EQ(messages()[0], "Vorlin: Too many variables.");
    EXPECT_EQ(messages()[1].rfind("Vorlin: Too many variables. (", 0), 0u) << messages()[1];
    const int count = std::atoi(messages()[1].c_str() + std::string("Vorlin: Too many variables. (").size());
    EXPECT_GT(count, 400) << messages()[1];
    EXPECT_EQ(messages()[1], "Vorlin: Too many variables. (" + std::to_string(count) + " times)");
}

TEST_F(ScenarioTest, APrintDuringARenderIsAPictureBesideTheFramesNotAPrintJob)
{
    const std::string pdf = file("printed.pdf");
    ASSERT_TRUE(platform::write_profile_string("windows", "device", "PDF file,pdf," + pdf));
    write_gif("RED.GIF", {solid(10, 10, red)});
    const std::string card = build({"RED.GIF", ">PRINT", ">DELAY 1", ">PRINT", ">DELAY 1"});
    const Rendered r = render(card, 5);
    EXPECT_FALSE(platform::file_exists(pdf));
    EXPECT_EQ(r.report.prints.size(), 2u);
    std::vector<std::string> printed;
    for (const std::string& name : r.index_names)
        if (name.rfind("print-", 0) == 0) printed.push_back(name);
    EXPECT_EQ(printed, (std::vector<std::string>{"print-1.png", "print-2.png"}));
    const auto page = platform::read_png(r.frames_dir + "/print-1.png");
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->width(), 10);
    EXPECT_EQ(page->at(5, 5), red);
}

TEST_F(ScenarioTest, ARenderThatShowedNothingOrFoundNoCardFailsAndSaysWhy)
{
    const std::string no_picture = build({">DELAY 1"});
    ASSERT_TRUE(platform::write_whole_file(file("PROGRAM"), std::string("\x7f" "ELF\x02\x01\x01", 7) + std::string(4000, '\0')));
    ASSERT_TRUE(platform::write_whole_file(file("hello.txt"), "hello\n"));
    ASSERT_TRUE(platform::write_whole_file(file("CARD.mrw"), "RED.GIF\r\n>DELAY 1\r\n"));
    const std::string no_card = "Above file holds no card: it is not a GIF or BMP picture, a packed card or a program carrying one.";
    struct Case {
        std::string card;
        std::string message;
    };
    for (const Case& c : {Case{no_picture, "vorlin: No frame was drawn: the card showed no picture."},
                          Case{file("PROGRAM"), file("PROGRAM") + ": " + no_card},
                          Case{file("hello.txt"), file("hello.txt") + ": " + no_card},
                          // A playlist given where a card is asked for: it is built first.
                          Case{file("CARD.mrw"), file("CARD.mrw") + ": Above file is a playlist, not a card: build it "
                                                                    "into one first with vorlin --build, then play the "
                                                                    ".VLN it writes."}}) {
        SCOPED_TRACE(c.card);
        boxes.clear();
        EXPECT_EQ(shell::render_command({c.card, "--frames", file("none")}), 1);
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    }
}

// The scratch files of a run are its own: a preview card, a "~mrw.pak" and
// a silent sound that were there before stay as they were.
TEST_F(ScenarioTest, ARenderLeavesFilesItDidNotWrite)
{
    write_gif("RED.GIF", {solid(10, 10, red)});
    const std::string card = build({"RED.GIF", ">DELAY 1"});
    const std::string before = platform::current_dir();
    ASSERT_TRUE(platform::change_dir(dir.path()));
    ASSERT_TRUE(platform::write_whole_file("~PREVIEW.VLN", "the user's preview"));
    ASSERT_TRUE(platform::write_whole_file("~mrw.pak", "the user's pack"));
    const std::string silent = player::silent_sound_path();

    // A silent sound there before the run stays; one the run wrote goes.
    ASSERT_TRUE(platform::write_whole_file(silent, "the user's sound"));
    render(card, 3);
    EXPECT_EQ(platform::read_whole_file(silent), "the user's sound");
    platform::delete_file(silent);
    render(card, 3);
    EXPECT_FALSE(platform::file_exists(silent));

    EXPECT_EQ(platform::read_whole_file("~PREVIEW.VLN"), "the user's preview");
    EXPECT_EQ(platform::read_whole_file("~mrw.pak"), "the user's pack");
    ASSERT_TRUE(platform::change_dir(before));
}

} // namespace
} // namespace scenario
