// Text messages taken apart: the options of a >TEXT line, the gathering of
// >BIGTEXT lines, texts read from unpacked files, values spliced into a
// text, and the slots drawn with their extents and the editor's caret.

#include "stage_fixture.h"

#include "player/player_state.h"
#include "player/text_messages.h"

#include "cardfile/file_table.h"
#include "language/variables.h"

#include "platform/file.h"
#include "platform/private_dir.h"
#include "platform/text.h"

#include <algorithm>
#include <string>

using namespace player;
using platform::Colour;
using platform::rgb;

namespace {

constexpr Colour white = rgb(255, 255, 255);
constexpr Colour red = rgb(255, 0, 0);

// The bounding box of the pixels that differ between two surfaces.
platform::Rect difference(const platform::Surface& a, const platform::Surface& b)
{
    platform::Rect r{a.width(), a.height(), 0, 0};
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.at(x, y) != b.at(x, y)) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
    return r.empty() ? platform::Rect{} : r;
}

platform::Font swiss(int height, int weight = platform::weight::normal)
{
    platform::Font f;
    f.height = height;
    f.weight = weight;
    f.family = platform::FontFamily::swiss;
    return f;
}

class TextMessages : public stage_test::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        language::reset_variables();
        player::player_state().files.clear();
        text_buffer().clear();
        text_caret() = TextCaret{};
    }
    void TearDown() override
    {
        player::player_state().files.set_directory("");
        player::player_state().files.clear();
        text_caret() = TextCaret{};
        StageTest::TearDown();
    }

    const TextSlot& slot(int n) const { return text_slots().slot[static_cast<std::size_t>(n)]; }
};

TEST_F(TextMessages, OptionsBeforeTheQuoteSetFontColourPlaceAndSlot)
{
    language::set_variable("X", 4);
    struct Case {
        const char* line;
        int slot;
        platform::Font font;
        Colour colour;
        platform::Point at;
        const char* text;
    };
    platform::Font styled = swiss(30, platform::weight::bold);
    styled.italic = true;
    styled.underline = true;
    styled.family = platform::FontFamily::roman;
    const Case cases[] = {
        {">TEXT 2 AT 10 10 SIZE 30 COLOR 255 0 0 \"Hello\"", 2, swiss(30), red, {10, 10}, "Hello"},
        {">TEXT 1 BOLD ITALIC UNDERLINE SERIF \"x\"", 1, styled, rgb(0, 0, 0), {0, 0}, "x"},
        // Options are put in upper case, colours taken modulo 256.
        {">text 3 bold color 256 -1 7 at 5 6 \"Mixed Case\"", 3, swiss(30, 700), rgb(0, 255, 7), {5, 6}, "Mixed Case"},
        // Key words inside the quoted text are text.
        {">TEXT 4 \"BOLD AT 5 5 SIZE 9\"", 4, swiss(30), rgb(0, 0, 0), {0, 0}, "BOLD AT 5 5 SIZE 9"},
        // Every number is an expression; the slot is one when the line
        // begins with a digit.
        {">TEXT 1+4 SIZE 2*10 AT X+1 3 \"e\"", 5, swiss(20), rgb(0, 0, 0), {5, 3}, "e"},
        {">TEXT AT 30 20 \"first word AT\"", 0, swiss(30), rgb(0, 0, 0), {30, 20}, "first word AT"},
        // Without a closing quote the text runs to the end of the line.
        {">TEXT 6 \"open", 6, swiss(30), rgb(0, 0, 0), {0, 0}, "open"},
        // A slot and nothing else: an empty text.
        {">TEXT 7", 7, swiss(30), rgb(0, 0, 0), {0, 0}, ""},
        // The text after the command word alone reads the same.
        {"8 AT 1 2 \"bare\"", 8, swiss(30), rgb(0, 0, 0), {1, 2}, "bare"},
        // Letters too large to matter are held at the limit.
        {">TEXT 9 SIZE 99999 \"big\"", 9, swiss(text_height_limit), rgb(0, 0, 0), {0, 0}, "big"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        text_slots().clear();
        ASSERT_EQ(set_text_slot(c.line, 0), c.slot);
        const TextSlot& s = slot(c.slot);
        EXPECT_EQ(s.font, c.font);
        EXPECT_EQ(s.colour, c.colour);
        EXPECT_EQ(s.position, c.at);
        EXPECT_EQ(s.text, c.text);
        EXPECT_TRUE(text_buffer().text.empty());
    }
    EXPECT_TRUE(boxes_->boxes().empty());
}

TEST_F(TextMessages, ASlotKeepsItsPlaceButNotItsStyleFromOneTextToTheNext)
{
    ASSERT_EQ(set_text_slot(">TEXT 3 AT 40 50 SIZE 12 BOLD COLOR 0 0 255 \"one\"", 0), 3);
    ASSERT_EQ(set_text_slot(">TEXT 3 \"two\"", 0), 3);
    EXPECT_EQ(slot(3).position, (platform::Point{40, 50}));
    EXPECT_EQ(slot(3).font, swiss(30));
    EXPECT_EQ(slot(3).colour, rgb(0, 0, 0));
    EXPECT_EQ(slot(3).text, "two");
}

TEST_F(TextMessages, ASlotOutsideZeroToNineIsReportedAndSlotZeroSet)
{
    const struct {
        const char* line;
        const char* text;
    } cases[] = {{">TEXT 12 \"twelve\"", "twelve"}, {">TEXT 10 \"ten\"", "ten"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        boxes_->clear();
        text_slots().clear();
        EXPECT_EQ(set_text_slot(c.line, 0), 0);
        EXPECT_EQ(slot(0).text, c.text);
        ASSERT_EQ(boxes_->boxes().size(), 1u);
        EXPECT_EQ(boxes_->boxes()[0].text, "Out of range text block number.");
        EXPECT_EQ(boxes_->boxes()[0].caption, "Vorlin");
        EXPECT_EQ(boxes_->boxes()[0].style, platform::box::ok | platform::box::icon_exclamation);
    }
    EXPECT_EQ(set_text_slot(">TEXT \"given\"", 0, 14), 0);
    EXPECT_EQ(slot(0).text, "given");
    EXPECT_EQ(boxes_->boxes().size(), 2u);
}

TEST_F(TextMessages, BigtextLinesGatherForTheTextThatTakesThem)
{
    struct Case {
        std::vector<std::string> lines;
        std::string gathered;
    } cases[] = {
        {{"\"first\"", "\"second\""}, "first\rsecond"},
        {{"no quote here", "\"only\""}, "only"},
        // The last character is taken for the closing quote.
        {{"\"unclosed"}, "unclose"},
        {{"SIZE \"a \"b\"\""}, "a \"b\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gathered);
        text_buffer().clear();
        for (const std::string& l : c.lines) gather_bigtext(l);
        EXPECT_EQ(text_buffer().text, c.gathered);
        ASSERT_EQ(set_text_slot(">TEXT 1 AT 5 5 BIGTEXT", 0), 1);
        EXPECT_EQ(slot(1).text, c.gathered);
        EXPECT_TRUE(text_buffer().text.empty());
    }
    // A >TEXT without BIGTEXT throws the gathered lines away.
    gather_bigtext("\"lost\"");
    ASSERT_EQ(set_text_slot(">TEXT 2 AT 5 5", 0), 2);
    EXPECT_EQ(slot(2).text, "");
}

TEST_F(TextMessages, TheGatheredTextStopsAtTheBuffersSize)
{
    const std::string part(250, 'w');
    for (int i = 0; i < 40; ++i) gather_bigtext("\"" + part + "\"");
    EXPECT_EQ(text_buffer().text.size(), text_buffer_capacity);
    ASSERT_EQ(set_text_slot(">TEXT 0 BIGTEXT", 0), 0);
    EXPECT_EQ(slot(0).text.size(), text_buffer_capacity);
}

TEST_F(TextMessages, AFileTextIsTheUnpackedFileOfThatBlockAmongThoseUnpackedSoFar)
{
    platform::PrivateDir dir = platform::PrivateDir::make("vorlin-text-");
    ASSERT_TRUE(dir.is_made());
    player::player_state().files.set_directory(dir.path());
    ASSERT_EQ(player::player_state().files.add(700, "WAV"), 1);
    ASSERT_EQ(player::player_state().files.add(900, "TXT"), 2);
    ASSERT_TRUE(platform::write_whole_file(cardfile::temp_file_path(dir.path(), 2, "TXT"), "ONE\r\nTWO\r\n"));

    ASSERT_EQ(set_text_slot(">TEXT 4 AT 3 3 FILE 900", 2), 4);
    EXPECT_EQ(slot(4).text, "ONE\r\nTWO\r\n");
    EXPECT_EQ(slot(4).position, (platform::Point{3, 3}));

    // Offsets of no file, or of a file beyond the count given, end the
    // item without touching the slot or saying anything.
    for (const char* line : {">TEXT 4 FILE 901", ">TEXT 4 FILE 0"}) EXPECT_EQ(set_text_slot(line, 2), -1) << line;
    EXPECT_EQ(set_text_slot(">TEXT 4 FILE 900", 1), -1);
    EXPECT_EQ(slot(4).text, "ONE\r\nTWO\r\n");
    EXPECT_TRUE(boxes_->boxes().empty());

    // A file that is gone gives an empty text.
    ASSERT_EQ(player::player_state().files.add(950, "TXT"), 3);
    ASSERT_EQ(set_text_slot(">TEXT 5 FILE 950", 3), 5);
    EXPECT_EQ(slot(5).text, "");

    // At most 8190 bytes are read, and a zero byte ends the text.
    ASSERT_TRUE(platform::write_whole_file(cardfile::temp_file_path(dir.path(), 2, "TXT"), std::string(9000, 'z')));
    ASSERT_EQ(set_text_slot(">TEXT 6 FILE 900", 2), 6);
    EXPECT_EQ(slot(6).text.size(), text_file_limit);
    ASSERT_TRUE(platform::write_whole_file(cardfile::temp_file_path(dir.path(), 2, "TXT"), std::string("ab\0cd", 5)));
    ASSERT_EQ(set_text_slot(">TEXT 6 FILE 900", 2), 6);
    EXPECT_EQ(slot(6).text, "ab");
}

TEST_F(TextMessages, BackquotesSpliceInTheValuesOfTheirWords)
{
    language::set_variable("S", 12);
    struct Case {
        const char* text;
        const char* spliced;
    } cases[] = {
        {"Score `S", "Score 12"},
        {"`S points", "12points"},
        {"`S  points", "12 points"},
        {"`S*2+1 left", "36left"},          // S*(2+1)
        {"a`NOSUCH b", "a0b"},
        {"`-5 and `S", "-5and 12"},
        {"no marks", "no marks"},
    };
    for (const Case& c : cases) EXPECT_EQ(splice_values(c.text), c.spliced) << c.text;

    // A >TEXT splices its quoted text; the composer and the frame editor
    // show the line as written.
    ASSERT_EQ(set_text_slot(">TEXT 1 \"Score `S\"", 0), 1);
    EXPECT_EQ(slot(1).text, "Score 12");
    program().edit_mode = true;
    ASSERT_EQ(set_text_slot(">TEXT 1 \"Score `S\"", 0), 1);
    EXPECT_EQ(slot(1).text, "Score `S");
}

TEST_F(TextMessages, ALongRemainderAfterASplicedValueIsKeptWholeAndDrawn)
{
    language::set_variable("N", 7);
    std::string remainder;
    for (int i = 0; remainder.size() < 2000; ++i) remainder += "word" + std::to_string(i % 10) + ' ';
    remainder.resize(2000);
    ASSERT_EQ(set_text_slot(">TEXT 4 AT 0 0 SIZE 12 \"`N " + remainder + "\"", 0), 4);
    EXPECT_EQ(slot(4).text, "7" + remainder);

    platform::Surface blank(300, 40, white);
    platform::Surface stage = blank;
    draw_text_slots(stage);
    EXPECT_EQ(slot(4).extent_right, platform::text_extent(slot(4).font, "7" + remainder).width);
    EXPECT_GT(slot(4).extent_right, 10000);
    EXPECT_EQ(slot(4).extent_bottom, 20);
    // The line is drawn across the whole stage and beyond it.
    const platform::Rect drawn = difference(blank, stage);
    EXPECT_LT(drawn.left, 10);
    EXPECT_GT(drawn.right, 290);
}

TEST_F(TextMessages, SlotsRecordTheirExtentsWhenDrawn)
{
    TextSlot& s = text_slots().slot[2];
    s.text = "AB\r\nWIDE LINE\rC";
    s.font = swiss(30);
    s.position = {10, 15};
    platform::Surface stage(300, 150, white);
    draw_text_slots(stage);
    EXPECT_EQ(s.extent_right, 10 + platform::text_extent(s.font, "WIDE LINE").width);
    EXPECT_EQ(s.extent_bottom, 15 + 2 * 30 + 20);

    // A carriage return at the end starts no line.
    s.text = "AB\r\n";
    draw_text_slots(stage);
    EXPECT_EQ(s.extent_right, 10 + platform::text_extent(s.font, "AB").width);
    EXPECT_EQ(s.extent_bottom, 15 + 20);
}

TEST_F(TextMessages, TheEditorsCaretStandsTwoPixelsLeftOfItsPlaceInItsPhase)
{
    TextSlot& s = text_slots().slot[3];
    s.text = "AB\r\nCD";
    s.font = swiss(30);
    s.colour = red;
    s.position = {10, 10};
    platform::Surface without(200, 100, white);
    draw_text_slots(without);

    struct Case {
        std::size_t position;
        platform::Point at;   // where "|" is drawn
    } cases[] = {
        {1, {10 + platform::text_extent(s.font, "A").width - 2, 10}},
        {5, {10 + platform::text_extent(s.font, "C").width - 2, 40}},
        {0, {8, 10}},
        {99, {10 + platform::text_extent(s.font, "CD").width - 2, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        text_caret() = TextCaret{3, true, c.position};
        platform::Surface with(200, 100, white);
        draw_text_slots(with);
        platform::Surface bar(200, 100, white);
        platform::draw_text(bar, s.font, c.at.x, c.at.y, "|", red);
        const platform::Rect expected = difference(platform::Surface(200, 100, white), bar);
        ASSERT_FALSE(expected.empty());
        const platform::Rect added = difference(without, with);
        // The caret may overlap letters, so what it adds lies within the bar.
        EXPECT_FALSE(added.empty());
        EXPECT_GE(added.left, expected.left);
        EXPECT_LE(added.right, expected.right);
        EXPECT_GE(added.top, expected.top);
        EXPECT_LE(added.bottom, expected.bottom);
    }

    // In its hidden phase, or on another slot, nothing is added.
    for (TextCaret caret : {TextCaret{3, false, 1}, TextCaret{4, true, 1}}) {
        text_caret() = caret;
        platform::Surface with(200, 100, white);
        draw_text_slots(with);
        EXPECT_TRUE(difference(without, with).empty());
    }
}

} // namespace
