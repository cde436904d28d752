// The main list's operations and line classes.
#include "composer_fixture.h"

#include "composer/line_classes.h"

using composer::FindMode;
using composer::LineClass;
using Lines = std::vector<std::string>;

namespace {

// The first character is decisive before the ending is looked at: "#A.GIF" is a label and ">colors
// A.GIF" a command, though both end like a picture.
TEST(LineClasses, ByFirstCharacterAndEnding)
{
    struct Case { const char* text; LineClass kind; };
    // The ending counts in either case and needs its dot: ".GIF" is an image, "GIF" and "A.GIFX"
    // are files. A blank inside the name also rules an image out, so "MY PIC.GIF" is a file, while
    // a leading blank makes a legacy line.
    const Case cases[] = {
        {"A.GIF", LineClass::image},        {"pics\\b.bmp", LineClass::image},
        {"x.Gif", LineClass::image},        {"MY PIC.GIF", LineClass::file},
        {"#A.GIF", LineClass::label},       {">colors A.GIF", LineClass::command},
        {";A.GIF", LineClass::comment},     {" hold 1", LineClass::legacy},
        {"", LineClass::terminator},        {"SONG.MID", LineClass::file},
        {"A.GIFX", LineClass::file},        {".GIF", LineClass::image},
        {"GIF", LineClass::file},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(composer::line_class(c.text), c.kind) << c.text;
        // The shortcut must agree with line_class on every row, so a change to one rule has to
        // reach both.
        EXPECT_EQ(composer::is_image_line(c.text), c.kind == LineClass::image) << c.text;
    }
}

TEST(MakeRelative, PrefixNeedsExactCaseAndASeparator)
{
    struct Case { const char* dir; const char* path; const char* result; };
    // The folder may or may not end in a separator ("C:\" and "/" do), and the result never starts
    // with one. A path equal to the folder stays whole rather than becoming empty, and an empty
    // folder changes nothing.
    const Case cases[] = {
        {"C:\\CARDS", "C:\\CARDS\\A.GIF", "A.GIF"},
        {"C:\\CARDS", "C:\\CARDSX\\A.GIF", "C:\\CARDSX\\A.GIF"},
        {"C:\\CARDS", "c:\\cards\\a.gif", "c:\\cards\\a.gif"},
        {"C:\\CARDS", "C:\\CARDS\\SUB\\A.GIF", "SUB\\A.GIF"},
        {"C:\\", "C:\\A.GIF", "A.GIF"},
        {"/home/ann/cards", "/home/ann/cards/a.gif", "a.gif"},
        {"/home/ann/cards", "/home/ann/cardsx/a.gif", "/home/ann/cardsx/a.gif"},
        {"/", "/a.gif", "a.gif"},
        {"C:\\CARDS", "C:\\CARDS", "C:\\CARDS"},
        {"", "A.GIF", "A.GIF"},
    };
    for (const auto& c : cases) {
        std::string path = c.path;
        // The path is rewritten in place, so each row works on its own copy.
        composer::make_relative(path, c.dir);
        EXPECT_EQ(path, c.result) << c.dir << " | " << c.path;
    }
}

// One call gives both halves: the file name is returned and the argument is shortened to the
// folder. The separator is in neither, so "C:A.GIF" leaves "C" without its colon. With no
// separator both halves are the whole name, so an unchanged argument does not mean an empty
// folder.
TEST(SplitPath, CutsAtTheLastBackslashSlashOrColon)
{
    struct Case { const char* path; const char* dir; const char* file; };
    const Case cases[] = {
        {"C:\\CARDS\\A.GIF", "C:\\CARDS", "A.GIF"},
        {"C:A.GIF", "C", "A.GIF"},
        {"/home/a.gif", "/home", "a.gif"},
        {"A.GIF", "A.GIF", "A.GIF"},
    };
    for (const auto& c : cases) {
        std::string path = c.path;
        // This has to run before the next check, which reads what the call left in the path.
        EXPECT_EQ(composer::split_path(path), c.file) << c.path;
        EXPECT_EQ(path, c.dir) << c.path;
    }
}

using MainList = ComposerFixture;

TEST_F(MainList, AddingToANewPlaylistKeepsOrderAndTheTerminatorLast)
{
    for (const char* line : {"A.GIF", ">delay 1 seconds", "B.WAV"}) {
        // With -1 the place is taken from the selection again each time. The previous insertion
        // left the terminator selected, so the next line lands just before it.
        state.insertion_index = -1;
        composer::insert_line(state, line);
    }
    EXPECT_EQ(composer::all_lines(state), (Lines{"A.GIF", ">delay 1 seconds", "B.WAV", ""}));
    EXPECT_FALSE(state.card_saved);
    // The cursor rests on the terminator, the line after the new one.
    std::string text = "x";
    // The text starts as "x" so that an empty result proves it was overwritten. Three lines went
    // in, which puts the terminator at 3.
    EXPECT_EQ(composer::get_selection(state, &text), 3);
    EXPECT_EQ(text, "");
}

TEST_F(MainList, InsertLineFollowsTheInsertionIndexAndClampsIt)
{
    struct Case { int selected; int index; const char* text; Lines after; int selection; int next_index; };
    // The playlist holds four lines, as the terminator follows A, B and C. Index 99 is therefore
    // cut to 4, N lands behind the terminator, and the next index 5 equals the new count, where
    // there is no line to select.
    const Case cases[] = {
        // -1: before the selected line, which stays selected below the new one.
        {1, -1, "N", {"A", "N", "B", "C", ""}, 2, 2},
        // Nothing selected: before the terminator.
        {-1, -1, "N", {"A", "B", "C", "N", ""}, 4, 4},
        // An explicit index wins over the selection.
        {2, 0, "N", {"N", "A", "B", "C", ""}, 1, 1},
        // Past the end: clamped to the count; nothing selected after it.
        {1, 99, "N", {"A", "B", "C", "", "N"}, -1, 5},
    };
    for (const auto& c : cases) {
        playlist({"A", "B", "C"}, c.selected);
        state.insertion_index = c.index;
        composer::insert_line(state, c.text);
        EXPECT_EQ(composer::all_lines(state), c.after) << c.text << " at " << c.index;
        EXPECT_EQ(platform::list_selection(list()), c.selection) << c.text << " at " << c.index;
        // The index is left one past the new line, which is also where the selection goes if a
        // line exists there.
        EXPECT_EQ(state.insertion_index, c.next_index);
    }
}

TEST_F(MainList, InsertLineWithoutTextOnlyMovesTheCursor)
{
    playlist({"A", "B"}, -1);
    state.insertion_index = 1;
    composer::insert_line(state);
    EXPECT_EQ(composer::all_lines(state), (Lines{"A", "B", ""}));
    EXPECT_EQ(platform::list_selection(list()), 1);
    EXPECT_FALSE(state.card_saved);
    // An empty list: the count.
    composer::load_lines(state, {});
    state.insertion_index = -1;
    composer::insert_line(state);
    // Loading no lines leaves not even a terminator, so -1 with nothing selected becomes the
    // count, 0, and no line can be selected.
    EXPECT_EQ(state.insertion_index, 0);
    EXPECT_EQ(composer::get_selection(state), -1);
}

TEST_F(MainList, ImageLinesAreTallItems)
{
    composer::insert_line(state, "A.GIF");
    composer::insert_line(state, "SONG.WAV");
    const int standard = platform::list_item_height(list(), 1);
    EXPECT_EQ(platform::list_item_height(list(), 0), composer::image_item_height);
    // The height of a plain line is read from the list instead of being fixed here; it only has to
    // differ from that of a picture.
    EXPECT_NE(standard, composer::image_item_height);
}

TEST_F(MainList, SeveralInsertionsInARowComeOutInOrder)
{
    playlist({"A", "B"}, 1);
    state.insertion_index = -1;
    composer::insert_line(state, "1");
    composer::insert_line(state, "2");
    // The two parts become one line, placed by the same running index as insert_line.
    composer::insert_joined(state, ">loop ", "#A");
    EXPECT_EQ(composer::all_lines(state), (Lines{"A", "1", "2", ">loop #A", "B", ""}));
}

TEST_F(MainList, LongLinesAreCutWithAMessage)
{
    composer::insert_line(state, std::string(300, 'x'));
    EXPECT_EQ(composer::line_text(state, 0), std::string(255, 'x'));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Vorlin");
    // Searching backwards from position 0 can only match at the start, so this checks how the
    // message begins and leaves its remainder open.
    EXPECT_EQ(boxes.boxes()[0].text.rfind("Line cut to 255 characters:", 0), 0u);
    boxes.clear();
    // Exactly 255 characters is still allowed, so the limit itself brings no message.
    composer::insert_line(state, std::string(255, 'y'));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(MainList, FindLineWrapsAndNeverAnswersBeforeStart)
{
    playlist({">END", "a.gif", ">end here", "B.GIF"});
    struct Case { FindMode mode; int start; const char* text; int found; };
    const Case cases[] = {
        {FindMode::prefix, 1, ">end", 2},      // after the start first
        {FindMode::prefix, 2, ">end", -1},     // wraps to line 0, before start
        {FindMode::prefix, -1, ">END", 2},     // -1: begins at the second line
        {FindMode::prefix, -1, "a.GIF", 1},
        {FindMode::exact, -1, ">end", 0},      // the first line is looked at last
        {FindMode::exact, 0, ">end", 0},       // the start line itself, last
        {FindMode::exact, 1, "b.gif", 3},
        {FindMode::exact, 1, "b.gi", -1},      // exact is whole-line
        {FindMode::prefix, 3, "zzz", -1},
        {FindMode::prefix, 4, "", -1},         // the wrap meets line 0 first
    };
    for (const auto& c : cases)
        EXPECT_EQ(composer::find_line(state, c.mode, c.start, c.text), c.found) << c.text << " from " << c.start;
}

TEST_F(MainList, GetDeleteSelectAndSkipClearall)
{
    playlist({">clearall", ">CLEARALL", "A.GIF", ">clearall x"});
    std::string text;
    EXPECT_TRUE(composer::get_line(state, 2, text));
    EXPECT_EQ(text, "A.GIF");
    // Four lines and the terminator make 0 to 4 the valid range, so 5 is the first index past the
    // end.
    EXPECT_FALSE(composer::get_line(state, 5, text));
    EXPECT_FALSE(composer::get_line(state, -1, text));
    EXPECT_EQ(composer::skip_clearall(state, 0), 2);
    // A line with more text after the command is not skipped, so the index comes back unchanged.
    EXPECT_EQ(composer::skip_clearall(state, 3), 3);
    // Each deletion moves the following line up to 2, so the same index removes A.GIF, ">clearall
    // x" and the terminator in turn.
    composer::delete_line(state, 2);
    composer::delete_line(state, 2);
    composer::delete_line(state, 2);
    // Only the two clear lines remain, so the answer is no valid line; a caller has to compare it
    // with the count before reading.
    EXPECT_EQ(composer::skip_clearall(state, 0), 2);   // the count
    composer::select_line(state, 1);
    EXPECT_EQ(composer::get_selection(state, &text), 1);
    EXPECT_EQ(text, ">CLEARALL");
    composer::load_lines(state, {});
    EXPECT_EQ(composer::get_selection(state, &text), -1);
    // The text still held ">CLEARALL" from the call above: with no selection it is emptied, not
    // left alone.
    EXPECT_EQ(text, "");
}

} // namespace
