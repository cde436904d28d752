// The Draw popup of the frame editor: the lines pick tool and draw in place
// write, the tools playlist added as an actor, a tool recoloured in its
// file, and a drawing actor's trail burnt into the background.

#include "editing_fixture.h"

#include "case_names.h"
#include "media.h"

#include "composer/main_list.h"
#include "composer/undo_history.h"
#include "resources/identifiers.h"
#include "workshop/draw_commands.h"

#include "platform/colour_dialog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace cmd = resources::cmd;
using Lines = std::vector<std::string>;

constexpr platform::Colour red = platform::rgb(255, 0, 0);
constexpr platform::Colour blue = platform::rgb(0, 0, 255);
constexpr platform::Colour green = platform::rgb(0, 255, 0);
constexpr platform::Colour black = platform::rgb(0, 0, 0);

// The tools the build puts in its TOOLS folder, in the playlist's order.
const Lines built_tools = {"PEN2.GIF", "PEN4.GIF", "PEN8.GIF", "BRUSH6.GIF", "BRUSH12.GIF", "NIB10.GIF"};

// Reads in binary, so that no byte is translated. A file that cannot be opened gives an empty
// string, which fails the comparison instead of throwing.
std::string read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A GIF of `size` bytes: the screen descriptor with `flags`, then bytes
// counting up (the colour table and whatever follows; a reader of the
// colours only looks at the front).
std::string tool_file(std::size_t size, unsigned flags)
{
    // The screen descriptor ends at byte 13, so a size of 16 leaves room for exactly one colour of
    // three bytes. Flags 0x80 announce a global table of two entries, 0x00 none.
    std::string bytes = media::gif_screen(8, 8, flags);
    // Steps of 7 modulo 251 repeat after 251 bytes, so a byte lost, doubled or moved in a rewrite
    // shows up in the comparison.
    for (std::size_t i = bytes.size(); i < size; ++i) bytes += static_cast<char>(i * 7 % 251);
    bytes.resize(size);
    return bytes;
}

// The fixture for the Draw popup tests. The colour dialog's script is state of the platform, not
// of the fixture, so it is cleared on both sides of a test; an answer left over would otherwise
// reach the next one.
struct Draw : EditingFixture {
    void SetUp() override
    {
        EditingFixture::SetUp();
        platform::clear_colour_dialog_script();
        // Background, first pose and second pose each have a colour of their own, so a single
        // pixel tells which of them is on screen.
        picture("BG.BMP", 40, 30, red);
        picture("P1.BMP", 4, 4, blue);
        picture("P2.BMP", 4, 4, green);
    }
    void TearDown() override
    {
        platform::clear_colour_dialog_script();
        EditingFixture::TearDown();
    }
    // Counts whole lines that are equal to the given one, so a move with further words behind it
    // is not counted.
    int count_of(const std::string& line) const
    {
        const Lines all = lines();
        return static_cast<int>(std::count(all.begin(), all.end(), line));
    }
};

// ---- tool color ----

struct Recolour {
    const char* name;
    std::size_t size;
};

// Draw already brings in the gtest Test base, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
struct ToolColour : Draw, ::testing::WithParamInterface<Recolour> {};

TEST_P(ToolColour, RewritesTheSecondTableEntryAndKeepsEveryOtherByte)
{
    const std::string before = tool_file(GetParam().size, 0x80);
    media::write_file("TIP.GIF", before);
    playlist({"BG.BMP", ">delay 2"});
    show_frame(1);
    // The file and the colour are both answered before the command runs, because it asks for them
    // in dialogs while it is running.
    choose(path("TIP.GIF"));
    platform::script_colour_dialog(platform::rgb(10, 20, 30));
    run(cmd::tool_colour);

    std::string expected = before;
    // The signature and screen descriptor take 13 bytes and each colour three, so the second entry
    // lies at 13 + 3 = 16 to 18, as red, green, blue. The filler there was 112, 119, 126, so a
    // command that writes nothing fails.
    expected[16] = 10;
    expected[17] = 20;
    expected[18] = 30;
    const std::string after = read_bytes(path("TIP.GIF"));
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after, expected);
    EXPECT_TRUE(boxes.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ToolColour,
                         ::testing::Values(Recolour{"HundredBytes", 100}, Recolour{"TenThousandBytes", 10000}),
                         test_support::CaseName{});

TEST_F(Draw, ToolColorRefusesAFileWithoutASecondTableEntryAndLeavesItAsItWas)
{
    // Three ways to lack a second entry: flags that announce no table, a table of two cut off
    // after the first (13 + 3 = 16 bytes), and a file whose signature is overwritten while the
    // rest is well formed.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"no global table", tool_file(100, 0x00)},
        {"one entry there", tool_file(16, 0x80)},
        {"not a GIF", "BM" + tool_file(100, 0x80).substr(2)},
    };
    playlist({"BG.BMP", ">delay 2"});
    show_frame(1);
    for (const auto& [what, bytes] : refused) {
        media::write_file("ODD.GIF", bytes);
        boxes.clear();
        choose(path("ODD.GIF"));
        platform::script_colour_dialog(green);
        run(cmd::tool_colour);
        EXPECT_EQ(read_bytes(path("ODD.GIF")), bytes) << what;
        // Must be an ASSERT: the next line reads the first box, which does not exist when the
        // command stayed silent.
        ASSERT_EQ(boxes.boxes().size(), 1u) << what;
        EXPECT_NE(boxes.lines()[0].find("not a draw tool"), std::string::npos) << what << ": " << boxes.lines()[0];
    }
}

// The recoloured tool takes the place of the link itself: afterwards the link's name is an
// ordinary file with the new colour, and the file it pointed to keeps its bytes.
TEST_F(Draw, ToolColorReplacesALinkAndLeavesWhatItPointedTo)
{
    const std::string bytes = tool_file(100, 0x80);
    media::write_file("REAL.GIF", bytes);
    std::filesystem::create_symlink(path("REAL.GIF"), path("LINK.GIF"));
    playlist({"BG.BMP", ">delay 2"});
    show_frame(1);
    choose(path("LINK.GIF"));
    platform::script_colour_dialog(green);
    run(cmd::tool_colour);
    EXPECT_EQ(read_bytes(path("REAL.GIF")), bytes);
    EXPECT_FALSE(std::filesystem::is_symlink(path("LINK.GIF")));
    // The length is given because the first byte is zero, which would otherwise end the literal at
    // once.
    EXPECT_EQ(read_bytes(path("LINK.GIF")).substr(16, 3), std::string("\x00\xff\x00", 3));
}

TEST_F(Draw, CancelInEitherDialogEndsToolColor)
{
    const std::string bytes = tool_file(100, 0x80);
    media::write_file("TIP.GIF", bytes);
    playlist({"BG.BMP", ">delay 2"});
    show_frame(1);

    cancel_file();
    platform::script_colour_dialog(green);
    run(cmd::tool_colour);
    EXPECT_TRUE(platform::colour_dialogs_asked().empty());   // no colour asked for
    // The green was never asked for, so it is dropped before the second round scripts its own
    // answer, a cancel.
    platform::clear_colour_dialog_script();

    choose(path("TIP.GIF"));
    platform::script_colour_dialog(std::nullopt);
    run(cmd::tool_colour);
    EXPECT_EQ(platform::colour_dialogs_asked().size(), 1u);
    EXPECT_EQ(read_bytes(path("TIP.GIF")), bytes);
    EXPECT_TRUE(boxes.lines().empty());
}

// ---- load tools ----

#ifdef VORLIN_PROGRAM_DIR
TEST_F(Draw, LoadToolsAddsTheBuiltToolsPlaylistAsAnActorStartedInTheFrame)
{
    playlist({"BG.BMP", ">delay 2"});
    show_frame(1);
    workshop::load_tools_from(*w, VORLIN_PROGRAM_DIR);
    const std::string tools = workshop::tools_dir(VORLIN_PROGRAM_DIR);
    // Four lines, the six tools, and the two closing lines make twelve, inserted above the frame.
    // The background line thus moves from 0 to 12, which current_frame must follow.
    Lines expected = {"", ">actor DRAW_TLS", "#DRAW_TLS", ">pause 99"};
    for (const std::string& tool : built_tools) expected.push_back(tools + "\\" + tool);
    for (const std::string line : {">repeat 9999", ">end DRAW_TLS", "BG.BMP", ">start 1 DRAW_TLS", ">delay 2"})
        expected.push_back(line);
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(editor.current_frame, 12);
    // The first tool, a 2-pixel pen with a black tip, stands at the corner.
    EXPECT_EQ(pixel(0, 0), black);
    // Just outside the 2-pixel pen, so the background shows.
    EXPECT_EQ(pixel(3, 3), red);
}

#endif

TEST_F(Draw, LoadToolsWithoutATOOLSFolderSaysSoAndAddsNothing)
{
    playlist({"BG.BMP", ">delay 2"});
    show_frame(1);
    // The test's own folder stands in for the program's and has no TOOLS folder in it.
    workshop::load_tools_from(*w, dir->path().string());
    EXPECT_EQ(lines(), (Lines{"BG.BMP", ">delay 2"}));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.lines()[0].find("File Not Found"), std::string::npos);
}

#ifdef VORLIN_PROGRAM_DIR
TEST_F(Draw, ARecolouredBuiltToolDrawsItsTipInTheNewColourOnAWhiteThatDoesNotShow)
{
    // Works on a copy, since the command rewrites the chosen file and the built tool is shared
    // with other tests.
    std::filesystem::copy_file(workshop::tools_dir(VORLIN_PROGRAM_DIR) + "/PEN8.GIF", path("PEN8.GIF"));
    playlist({"BG.BMP", ">delay 2"});
    show_frame(1);
    choose(path("PEN8.GIF"));
    platform::script_colour_dialog(green);
    run(cmd::tool_colour);
    // The file is chosen a second time because each of the two commands asks for its own.
    choose(path("PEN8.GIF"));
    run(cmd::add_object);
    EXPECT_EQ(pixel(4, 4), green);   // the tip's middle
    EXPECT_EQ(pixel(0, 0), red);     // the white corner is left out
}
#endif

// ---- pick tool ----

// An actor T of two poses (blue, then green) and a group #BIG showing green,
// started in frame 1 at (5, 6).
const Lines tool_actor = {"", ">actor T", "#T", ">pause 99", "P1.BMP", "P2.BMP", ">repeat 9999", "#BIG",
                          ">pause 99", "P2.BMP", ">repeat 9999", ">end T"};

Lines with_tools(const Lines& frame)
{
    Lines all = tool_actor;
    all.insert(all.end(), frame.begin(), frame.end());
    return all;
}

TEST_F(Draw, PickToolWithALabelContinuesWithThatGroupAndShowsItsFirstPose)
{
    playlist(with_tools({"BG.BMP", ">start 1 T at 5 6 0 0", ">delay 2"}));
    show_frame(1);
    editor.selected_object = 1;
    ASSERT_EQ(pixel(5, 6), blue);
    pick(7);   // #BIG
    run(cmd::pick_tool);
    // The actor has no move yet, so one is written behind the start line with the position taken
    // from there, 5 6 0 0.
    EXPECT_EQ(lines(), with_tools({"BG.BMP", ">start 1 T at 5 6 0 0", ">move 1 5 6 0 0 0 next loop #BIG", ">delay 2"}));
    EXPECT_EQ(pixel(5, 6), green);
    // From the label at 7 the >pause at 8 is passed over, and the pose is the first picture line,
    // 9.
    EXPECT_EQ(editor.pose_line[1], 9);
    show_frame(1);   // the frame, rebuilt from its lines, shows the same
    EXPECT_EQ(pixel(5, 6), green);
}

TEST_F(Draw, PickToolWithAPictureLineLabelsItOnceAndShowsIt)
{
    playlist(with_tools({"BG.BMP", ">start 1 T at 5 6 0 0", ">delay 2"}));
    show_frame(1);
    editor.selected_object = 1;
    pick(5);   // P2.BMP, the second pose of T
    run(cmd::pick_tool);
    Lines expected = {"", ">actor T", "#T", ">pause 99", "P1.BMP", "#P2.BMP", "P2.BMP", ">repeat 9999", "#BIG",
                      ">pause 99", "P2.BMP", ">repeat 9999", ">end T",
                      "BG.BMP", ">start 1 T at 5 6 0 0", ">move 1 5 6 0 0 0 next loop #P2.BMP", ">delay 2"};
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(editor.current_frame, 13);
    EXPECT_EQ(pixel(5, 6), green);
    EXPECT_EQ(editor.pose_line[1], 6);
    show_frame(1);
    EXPECT_EQ(pixel(5, 6), green);

    // Picked again, the label is there already.
    pick(6);
    run(cmd::pick_tool);
    EXPECT_EQ(count_of("#P2.BMP"), 1);
    // The first move already carries next, so it is not a plain one to extend, and a second, equal
    // move is written.
    EXPECT_EQ(count_of(">move 1 5 6 0 0 0 next loop #P2.BMP"), 2);
}

// Picking a picture line changes the list in two places, in the actor and in the frame. A single
// undo has to take back both, or a label without its move would stay behind.
TEST_F(Draw, APickedToolsLabelAndMoveAreOneUndoStep)
{
    const Lines before = with_tools({"BG.BMP", ">start 1 T at 5 6 0 0", ">delay 2"});
    playlist(before);
    show_frame(1);
    editor.selected_object = 1;
    pick(5);
    run(cmd::pick_tool);
    // Makes sure that the command changed something; otherwise the comparison after the undo would
    // prove nothing.
    ASSERT_NE(lines(), before);
    ASSERT_TRUE(composer::undo(w->composer));
    EXPECT_EQ(lines(), before);
}

// A plain move is extended in place: it gets the word next, no second move is written, and the
// picked label is not named in it.
TEST_F(Draw, PickToolOnAFrameWithAPlainMoveAppendsNextToIt)
{
    playlist(with_tools({"BG.BMP", ">start 1 T at 5 6 0 0", ">move 1 7 8 0 0 0", ">delay 2"}));
    show_frame(1);
    editor.selected_object = 1;
    pick(7);
    run(cmd::pick_tool);
    EXPECT_EQ(lines(), with_tools({"BG.BMP", ">start 1 T at 5 6 0 0", ">move 1 7 8 0 0 0 next", ">delay 2"}));
}

TEST_F(Draw, PickToolAndDrawInPlaceNeedAnObject)
{
    playlist(with_tools({"BG.BMP", ">start 1 T at 5 6 0 0", ">delay 2"}));
    show_frame(1);
    editor.selected_object = 0;
    for (int id : {cmd::pick_tool, cmd::draw_in_place}) {
        // Clears the first command's message, so that each command has to show its own.
        boxes.clear();
        run(id);
        EXPECT_EQ(boxes.lines(), (Lines{"Vorlin: No object selected"})) << id;
    }
    EXPECT_TRUE(dialog_answers().picks.empty());
    EXPECT_EQ(lines(), with_tools({"BG.BMP", ">start 1 T at 5 6 0 0", ">delay 2"}));
}

// ---- draw in place ----

TEST_F(Draw, DrawInPlaceWritesADrawingMoveOrAppendsNextToAPlainOne)
{
    struct Case {
        const char* name;
        Lines frame, written;
    };
    // Without a move, the four numbers of the start line (5 6 2 3) are carried into a new drawing
    // move. A plain move just gets next. One that already draws is left alone, and a copy of it
    // follows.
    const std::vector<Case> cases = {
        {"no move yet",
         {"BG.BMP", ">start 1 T at 5 6 2 3", ">delay 2"},
         {"BG.BMP", ">start 1 T at 5 6 2 3", ">move 1 5 6 2 3 1 draw", ">delay 2"}},
        {"a plain move",
         {"BG.BMP", ">start 1 T at 5 6 0 0", ">move 1 7 8 0 0 0", ">delay 2"},
         {"BG.BMP", ">start 1 T at 5 6 0 0", ">move 1 7 8 0 0 0 next", ">delay 2"}},
        {"a drawing move is not plain",
         {"BG.BMP", ">start 1 T at 5 6 0 0", ">move 1 7 8 0 0 1 draw", ">delay 2"},
         {"BG.BMP", ">start 1 T at 5 6 0 0", ">move 1 7 8 0 0 1 draw", ">move 1 7 8 0 0 1 draw", ">delay 2"}},
    };
    for (const Case& c : cases) {
        playlist(with_tools(c.frame));
        show_frame(1);
        editor.selected_object = 1;
        run(cmd::draw_in_place);
        EXPECT_EQ(lines(), with_tools(c.written)) << c.name;
    }
}

// ---- show drawing ----

TEST_F(Draw, ShowDrawingBurnsTheWholeTrailIntoTheBackgroundAndEndsAllDrawing)
{
    // The 4 by 4 picture covers columns 10 to 13 at the first drawing move and 20 to 23 at the
    // second. Column 11 therefore tests the trail, 21 the place where the actor stands, and 16 the
    // gap.
    playlist(with_tools({"BG.BMP", ">start 1 T at 0 0 0 0", ">move 1 10 0 0 0 1 draw", ">move 1 20 0 0 0 1 draw",
                         ">delay 2"}));
    show_frame(1);
    // Shown as usual, only where the actor stands now is drawn.
    EXPECT_EQ(pixel(11, 1), red);
    EXPECT_EQ(pixel(21, 1), blue);

    EXPECT_EQ(run(cmd::show_drawing), workshop::Outcome::frame_on_screen);
    EXPECT_EQ(pixel(11, 1), blue);   // the first point of the path stays
    EXPECT_EQ(pixel(21, 1), blue);
    EXPECT_EQ(pixel(16, 1), red);    // between the points: nothing
    EXPECT_EQ(pixel(1, 1), red);     // the start did not draw
    // Slot 0 belongs to actor 1: burning in its trail must not take the actor itself off the
    // screen.
    EXPECT_TRUE(player->actors.slot[0].shows_picture());
    for (int n = 0; n < player::actor_count; ++n)
        EXPECT_FALSE(player->actors.slot[static_cast<std::size_t>(n)].flags & player::actor_flag::draw) << n;
    // The switch holds for this one showing and is off again once the command returns.
    EXPECT_FALSE(editor.show_drawing);
}

} // namespace
