// The command preamble: its questions, its guards and their order.
#include "composer_fixture.h"

#include "composer/command_preamble.h"
#include "platform/paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using Preamble = ComposerFixture;
using platform::Answer;

// A folder of the test's own as the current directory, with playlists in it.
struct PreambleLoads : Preamble {
    // Optional, so that the folder is made after the base SetUp and given up before the base
    // TearDown, not with the fixture object itself.
    std::optional<ScratchCurrentDir> scratch;
    std::filesystem::path dir;

    void SetUp() override
    {
        Preamble::SetUp();
        dir = scratch.emplace("composer-preamble").path();
    }
    void TearDown() override
    {
        scratch.reset();
        Preamble::TearDown();
    }
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before any command reads it.
    void write(const char* name, const char* text) { std::ofstream(dir / name) << text; }
};

TEST_F(PreambleLoads, OffersToLoadAnOutsideEditOnceWhateverTheAnswer)
{
    auto& s = state;
    write("HELLO.MRW", "PIC.GIF\n>delay 1 seconds\n");
    // A bare name, found through the current directory that SetUp has set.
    mode.card_path = "HELLO.MRW";
    const std::vector<std::string> before{"before"};
    const std::vector<std::string> loaded{"PIC.GIF", ">delay 1 seconds", ""};

    // The two flags differ: "asks" says that the question appears, "loads" that the list then
    // holds the file's lines. Answering No asks without loading.
    struct Case { int id; Answer answer; bool asks; bool loads; };
    const Case cases[] = {
        {111, Answer::yes, true, true},
        {111, Answer::no, true, false},
        {105, Answer::yes, false, false},    // Open playlist: no offer
        {103, Answer::yes, false, false},    // below the range
        {900, Answer::yes, false, false},    // above it
    };
    for (const auto& c : cases) {
        boxes.clear();
        // Starts each case from the same list, so a load in one case cannot pass for a load in the
        // next.
        composer::load_lines(state, before);
        s.external_edit = true;
        boxes.answer_next(c.answer);
        // The command goes on after Yes as well as No; the answer decides only about the load.
        EXPECT_TRUE(composer::command_preamble(state, c.id)) << c.id;
        EXPECT_EQ(boxes.boxes().size(), c.asks ? 1u : 0u) << c.id;
        if (c.asks) {
            EXPECT_EQ(boxes.lines()[0], "Vorlin: Load playlist changes?");
            EXPECT_EQ(boxes.boxes()[0].style, platform::box::yes_no | platform::box::icon_question);
            EXPECT_FALSE(s.external_edit);
        }
        EXPECT_EQ(composer::all_lines(state), c.loads ? loaded : before) << c.id;
        // The file has no >visual line, so loading it asks for no other window.
        EXPECT_EQ(composer::take_window_request(state), composer::WindowRequest::none) << c.id;
        // The offer comes once: the flag is cleared whatever was answered.
        boxes.clear();
        composer::command_preamble(state, c.id);
        if (c.asks) {
            EXPECT_TRUE(boxes.boxes().empty());
        }
    }
}

TEST_F(PreambleLoads, ALoadThatOpensTheFrameEditorEndsTheCommand)
{
    auto& s = state;
    write("FRAMES.MRW", ">visual\nPIC.GIF\n");
    mode.card_path = "FRAMES.MRW";
    s.external_edit = true;
    boxes.answer_next(Answer::yes);
    // The >visual line makes the load ask for the frame editor. The preamble then returns false,
    // so command 201 does not go on.
    EXPECT_FALSE(composer::command_preamble(state, 201));
    EXPECT_EQ(composer::take_window_request(state), composer::WindowRequest::show_frame_editor);
    // Visual mode is switched off by hand before the fixture is torn down.
    mode.visual_mode = false;
}

TEST_F(Preamble, BrowseModeLetsOnlyBrowsingAndCutThrough)
{
    auto& s = state;
    s.browse_mode = 1;
    mode.edit_mode = true;
    struct Case { int id; bool goes_on; bool tells; };
    // In this table a command is either stopped with the message or passes silently. 703, 359, 362
    // and 441 lie inside 110 to 899 and still pass; 105 and 911 pass because they lie outside it.
    const Case cases[] = {
        {703, true, false},    // Cut goes on to the listing's Cut, which deletes a file
        {111, false, true},
        {359, true, false}, {362, true, false}, {441, true, false},
        {911, true, false},    // outside 110 to 899
        {105, true, false},
    };
    for (const auto& c : cases) {
        boxes.clear();
        EXPECT_EQ(composer::command_preamble(state, c.id), c.goes_on) << c.id;
        EXPECT_EQ(boxes.lines(), c.tells ? std::vector<std::string>{"Vorlin: Select a category or open a card."}
                                         : std::vector<std::string>{}) << c.id;
    }
    // Off screen (a card plays): no message, the command goes on.
    mode.edit_mode = false;
    boxes.clear();
    EXPECT_TRUE(composer::command_preamble(state, 111));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Preamble, EndsFramePacing)
{
    auto& s = state;
    s.frame_pacing = true;
    // This call must come first, because the next one clears the flag and would leave nothing to
    // keep.
    EXPECT_TRUE(composer::command_preamble(state, 402));   // next frame keeps pacing
    EXPECT_TRUE(s.frame_pacing);
    EXPECT_TRUE(composer::command_preamble(state, 201));
    EXPECT_FALSE(s.frame_pacing);
    // The boxes were not cleared between the two calls, so exactly one message also shows that 402
    // said nothing. Ending the pacing does not stop command 201 itself.
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{"Vorlin: Frame pace terminated."});
    EXPECT_TRUE(s.sound_setting_stale);
}

} // namespace
