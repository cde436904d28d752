// Reading playlist text into lines (with the older syntax rewritten) and
// writing lines out again.
#include "composer/playlist_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using composer::playlist_file_text;
using composer::read_playlist_text;
using Lines = std::vector<std::string>;

// Each test hands literal text to read_playlist_text and compares the returned lines and flags
// with the expected ones. The tests cover splitting into lines, the rewriting of the older syntax,
// old repeat lines and the cutting of long lines, and the first one also goes the other way
// through playlist_file_text. Where there are many inputs, a table of cases runs through one loop,
// and the case name is printed on failure. Every read gets a whole text of its own, so no case
// depends on another.
TEST(PlaylistText, SavedLinesEndInCrLfAndReadBackWithOneTerminator)
{
    const Lines lines{"A", "B", ""};
    const std::string text = playlist_file_text(lines);
    // The empty last line is written like the others, so the text ends in two line ends. Reading
    // must fold that extra CR LF back into one empty line, or every save and load would make the
    // list grow.
    EXPECT_EQ(text, "A\r\nB\r\n\r\n");
    const auto read = read_playlist_text(text);
    EXPECT_EQ(read.lines, lines);
    EXPECT_FALSE(read.converted);
}

TEST(PlaylistText, LineEndsAndTheTerminator)
{
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
    };
    // Each expected list ends in exactly one empty line, whether the text ended with no line end,
    // one or two: "A\r\nB" and "A\rB\r\r" both give A, B and "". An empty line between two others
    // is content and stays.
    const Case cases[] = {
        {"empty file", "", {""}},
        {"last line without CR LF", "A\r\nB", {"A", "B", ""}},
        {"last line with CR LF", "A\r\n", {"A", ""}},
        {"only a terminator", "\r\n", {""}},
        {"empty line inside", "A\r\n\r\nB\r\n\r\n", {"A", "", "B", ""}},
        {"lone LF ends a line", "A\nB\n", {"A", "B", ""}},
        // Playlists from other editors: a lone CR ends a line, a byte-order
        // mark before the first line is dropped.
        {"lone CR ends a line", "A\rB\r\r", {"A", "B", ""}},
        {"CR-only playlist without a last end", "A\rB", {"A", "B", ""}},
        {"byte-order mark", "\xEF\xBB\xBF" "A\r\nB\r\n", {"A", "B", ""}},
        {"byte-order mark and CR ends", "\xEF\xBB\xBF" "A\rB\r", {"A", "B", ""}},
    };
    for (const Case& c : cases) {
        const auto read = read_playlist_text(c.text);
        EXPECT_EQ(read.lines, c.lines) << c.name;
        // Other line ends and a dropped byte-order mark do not count as a conversion; only
        // rewritten syntax does.
        EXPECT_FALSE(read.converted) << c.name;
    }
}

TEST(PlaylistText, OlderSyntaxIsRewritten)
{
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
        bool converted;
        bool loops;
    };
    // Old commands begin with a space instead of '>'. Some rewrites depend on earlier lines: " 1
    // wait" makes the later ">move 1 10 10" gain "draw", while a move that has it already is left
    // alone. Unnumbered starts count up from 1 in reading order, and the 0 in ">start 0 x" is no
    // number, so it stays behind the new 1.
    const Case cases[] = {
        {"delay", " 2.5 wait\r\n", {">delay 2.5 seconds", ""}, true, false},
        {"delay from a point", " .5\r\n", {">delay .5 seconds", ""}, true, false},
        {"colours take the next line", " c\r\nPAL.GIF\r\nA.GIF\r\n", {">colors PAL.GIF", "A.GIF", ""}, true, false},
        {"move after a conversion gains draw", " 1 wait\r\n>move 1 10 10\r\n>move 2 1 1 draw\r\n",
         {">delay 1 seconds", ">move 1 10 10 draw", ">move 2 1 1 draw", ""}, true, false},
        {"move before any conversion stays", ">move 1 10 10\r\n 1\r\n", {">move 1 10 10", ">delay 1 seconds", ""}, true, false},
        {"start numbered in order", ">start bird\r\n>START cat\r\n>start 3 dog\r\n",
         {">start 1 bird", ">start 2 cat", ">start 3 dog", ""}, true, false},
        {"start with a zero is numbered", ">start 0 x\r\n", {">start 1 0 x", ""}, true, false},
        {"other old command", " exit\r\n", {">exit", ""}, true, false},
        {"old start line is numbered too", " start bird\r\n>start cat\r\n", {">start 1 bird", ">start 2 cat", ""}, true, false},
        {"old loop asks for manual work", " loop 2\r\n", {">loop 2", ""}, true, true},
        {"visual is no conversion", ">visual\r\n", {">visual", ""}, false, false},
    };
    for (const Case& c : cases) {
        const auto read = read_playlist_text(c.text);
        EXPECT_EQ(read.lines, c.lines) << c.name;
        EXPECT_EQ(read.converted, c.converted) << c.name;
        EXPECT_EQ(read.loops_warning, c.loops) << c.name;
        EXPECT_FALSE(read.invalid_repeat) << c.name;
    }
    EXPECT_TRUE(read_playlist_text(">visual\r\n").visual);
    EXPECT_TRUE(read_playlist_text(" visual\r\n").visual);
    // The visual line must be in small letters, unlike ">START", which is recognised in capitals
    // too.
    EXPECT_FALSE(read_playlist_text(">Visual\r\n").visual);
}

// An old repeat names the n-th GIF (index 9 'g') or the n-th other file,
// by the number at index 14, among the file lines read before it.
TEST(PlaylistText, OldRepeatBecomesTheFileItRepeats)
{
    const std::string files = "A.GIF\r\n>delay 1\r\nS.WAV\r\n#L\r\nB.GIF\r\n";
    struct Case {
        const char* name;
        std::string text;
        std::size_t at;
        std::string line;
        bool invalid;
    };
    // The double spaces matter: in " repeat  gif  2" they put the 'g' at index 9 and the 2 at
    // index 14. In the last case B.GIF comes after the repeat, so only one GIF counts and the
    // repeat is invalid.
    const Case cases[] = {
        {"second GIF", files + " repeat  gif  2\r\n", 5, "B.GIF", false},
        {"first other file", files + " repeat  wav  1\r\n", 5, "S.WAV", false},
        {"no third GIF", files + " repeat  gif  3\r\n", 5, "", true},
        {"no number", files + " repeat  gif\r\n", 5, "", true},
        {"the second GIF when only one precedes", "A.GIF\r\n repeat  gif  2\r\nB.GIF\r\n", 1, "", true},
    };
    for (const Case& c : cases) {
        const auto read = read_playlist_text(c.text);
        const auto& lines = read.lines;
        // Stops here when the list is too short, since the next check indexes it.
        ASSERT_GT(lines.size(), c.at) << c.name;
        EXPECT_EQ(lines[c.at], c.line) << c.name;
        EXPECT_TRUE(lines.back().empty()) << c.name;
        EXPECT_EQ(read.invalid_repeat, c.invalid) << c.name;
        EXPECT_TRUE(read.converted) << c.name;
    }
}

TEST(PlaylistText, LongLinesAreCutAndSaid)
{
    const auto read = read_playlist_text(std::string(300, 'x') + "\r\nB\r\n");
    ASSERT_EQ(read.lines.size(), 3u);
    // The surplus is dropped and not carried into a line of its own, so "B" is still the second
    // line.
    EXPECT_EQ(read.lines[0], std::string(composer::max_line_length, 'x'));
    EXPECT_EQ(read.lines[1], "B");
    EXPECT_TRUE(read.lines_cut);

    // A conversion that makes a line longer cuts it too.
    const auto delay = read_playlist_text(" 1" + std::string(250, '5') + "\r\n");
    // The 251 digits become ">delay ", the digits and " seconds", 266 characters in all. The cut
    // takes the end, so the command word and the first digits remain.
    EXPECT_EQ(delay.lines[0].size(), composer::max_line_length);
    EXPECT_TRUE(delay.lines[0].starts_with(">delay 1555"));
    EXPECT_TRUE(delay.lines_cut);

    // The file of an old colours line is cut to 242 characters.
    const auto colours = read_playlist_text(" c\r\n" + std::string(250, 'p') + "\r\n");
    // The limit holds for the name alone: ">colors " adds 8 characters to the 242, which makes
    // 250.
    EXPECT_EQ(colours.lines[0], ">colors " + std::string(composer::max_old_colors_name, 'p'));
}

} // namespace
