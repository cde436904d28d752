// The card compiler and the build flow: what each playlist line becomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "card_test_support.h"
#include "cardfile/build_state.h"
#include "cardfile/compile_line.h"
#include "language/variables.h"
#include "player/player_state.h"

namespace {

using cardfile::BuildResult;
using cardtest::CardTest;
using cardtest::RawBlock;
using cardtest::RawCard;

// Collects the byte position of each block, in file order, so that two passes of one build can be
// compared as plain vectors.
std::vector<std::int64_t> offsets(const RawCard& c)
{
    std::vector<std::int64_t> out;
    for (const RawBlock& b : c.blocks) out.push_back(b.offset);
    return out;
}

// The returned pointer points into the card's own block list. Deleting the overload for
// temporaries makes find_tag(card(), ...) a compile error instead of a dangling pointer, so
// callers keep the card in a local first.
const RawBlock* find_tag(const RawCard&& c, const std::string& tag, int nth = 0) = delete;
const RawBlock* find_tag(const RawCard& c, const std::string& tag, int nth = 0)
{
    for (const RawBlock& b : c.blocks)
        if (b.label == 0xFF && b.tag == tag && nth-- == 0) return &b;
    return nullptr;
}

// Finds the block of a compiled control line, or null. There is no deleted overload for
// temporaries here, so the caller must keep the card alive for as long as it uses the pointer.
const RawBlock* find_control(const RawCard& c, const std::string& line)
{
    // A control line is stored with a closing NUL, so the text compared needs one too. The
    // emptiness test comes first because sub_blocks[0] does not exist in a block without data.
    for (const RawBlock& b : c.blocks)
        if (b.tag == "CTL" && !b.sub_blocks.empty() && b.sub_blocks[0] == line + std::string(1, '\0')) return &b;
    return nullptr;
}

// Adds nothing to CardTest; it names the suite and serves as the base of the parameterised
// fixtures below.
class Compiler : public CardTest {};

// A loop to a label further down cannot know its offset in the first pass. The line then holds the
// label name in a field of eight characters, and the second pass puts the number in the same
// field. Because the width does not change, no block moves between the passes and the offsets
// found in the first stay true.
TEST_F(Compiler, ForwardLoopTakesTwoPassesWithTheSameOffsets)
{
    ASSERT_EQ(build({">set x 1", ">loop #later", ">delay 1", "#later", ">delay 2"}), BuildResult::built);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{"Vorlin: Re-building to resolve forward loops."});

    // The after_pass hook of the fixture saved the bytes under the pass number, counted from 1;
    // card() reads the finished file.
    const RawCard first = cardtest::parse_card(pass_bytes.at(1));
    const RawCard second = card();
    EXPECT_EQ(offsets(first), offsets(second));
    EXPECT_EQ(first.blocks.size(), second.blocks.size());

    const RawBlock* label = find_control(second, "#LATER");
    ASSERT_NE(label, nullptr);
    const std::string field = std::to_string(label->offset);
    // Index 1 is the loop, after the >SET line. The >delay lines do not appear among the control
    // lines because they become graphic control blocks.
    EXPECT_EQ(cardtest::control_lines(first)[1], ">LOOP #LATER  ");
    // The number is filled up with blanks to eight characters, so a two-digit offset gets six. The
    // subtraction is unsigned and relies on the offset having at most eight digits.
    EXPECT_EQ(cardtest::control_lines(second)[1], ">LOOP " + field + std::string(8 - field.size(), ' '));
    expect_well_formed();
}

// The label comes before the loop, so its offset is known when the loop line is compiled and no
// second pass or message is needed. The different case of #top and #TOP shows that label names are
// matched without regard to case.
TEST_F(Compiler, BackwardLoopResolvesInOnePass)
{
    ASSERT_EQ(build({"#top", ">delay 1", ">loop #TOP"}), BuildResult::built);
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(boxes.boxes().empty());
    // The first block starts at 13: six bytes of GIF signature and seven of screen descriptor,
    // with no global colour table after them.
    EXPECT_EQ(cardtest::control_lines(card())[1], ">LOOP 13      ");
    // the label is a variable holding the offset of its own block
    EXPECT_EQ(variables.value_of("#TOP"), 13);
}

// In the first pass an undefined label looks just like a forward one, so the build only asks for
// another pass. When the second pass still does not find it, the message appears, yet the card is
// built all the same.
TEST_F(Compiler, UndefinedLabelIsReportedOnceInTheSecondPass)
{
    ASSERT_EQ(build({">loop #nowhere_at_all", ">delay 1"}), BuildResult::built);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(boxes.lines(), (std::vector<std::string>{"Vorlin: Re-building to resolve forward loops.",
                                                        "#NOWHERE_AT_ALL: Undefined loop label."}));
    EXPECT_EQ(boxes.boxes()[1].style, platform::box::ok | platform::box::icon_exclamation);
    // the line keeps the first eight characters of the label name
    EXPECT_EQ(cardtest::control_lines(card())[0], ">LOOP #NOWHERE");
}

// A playlist line as typed and the control line expected from it.
struct CaseLine {
    const char* written;
    const char* compiled;
};

class QuotedText : public Compiler, public testing::WithParamInterface<CaseLine> {};

// Were the words inside the quotes searched, FILE x.txt would bring up the preload message and
// LOOP #a would force a second pass. The empty box list and the single pass rule both out.
TEST_P(QuotedText, KeepsItsCaseAndIsNotSearched)
{
    ASSERT_EQ(build({GetParam().written}), BuildResult::built);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(cardtest::control_lines(card()), std::vector<std::string>{GetParam().compiled});
    EXPECT_EQ(passes, 1);
}

// Text outside the quotes goes to upper case while the quoted part is copied as typed. The last
// case has no quotes, so the whole line changes.
INSTANTIATE_TEST_SUITE_P(
    Lines, QuotedText,
    testing::Values(CaseLine{">title \"Hello FILE x.txt LOOP #a\"", ">TITLE \"Hello FILE x.txt LOOP #a\""},
                    CaseLine{">text 1 at 5 5 \"Loop me\"", ">TEXT 1 AT 5 5 \"Loop me\""},
                    CaseLine{">Set Score 3", ">SET SCORE 3"}));

// The expected graphic control block: its packed byte, and its delay time in hundredths of a
// second.
struct DelayCase {
    const char* line;
    std::uint8_t packed;
    unsigned hundredths;
};

class Delays : public Compiler, public testing::WithParamInterface<DelayCase> {};

// A hold is written as a GIF graphic control extension and not as a control line, so ordinary GIF
// readers understand it too.
TEST_P(Delays, BecomeGraphicControlBlocks)
{
    ASSERT_EQ(build({GetParam().line}), BuildResult::built);
    const RawCard c = card();
    // One block for the hold and one for the trailer that ends the card.
    ASSERT_EQ(c.blocks.size(), 2u);
    const RawBlock& b = c.blocks[0];
    ASSERT_EQ(b.label, 0xF9);
    EXPECT_EQ(static_cast<std::uint8_t>(b.head[0]), GetParam().packed);
    // GIF stores the delay as 16 bits with the low byte first; the casts stop a char above 127
    // from being sign-extended. For 640 seconds the value is 64000.
    EXPECT_EQ(static_cast<std::uint8_t>(b.head[1]) | (static_cast<std::uint8_t>(b.head[2]) << 8), GetParam().hundredths);
    // The default screen: width 0x0200 = 512, height 0x0180 = 384, and flags 0x70, whose clear top
    // bit means no global colour table. The length is given because the zero bytes would otherwise
    // end the string.
    EXPECT_EQ(c.screen, std::string("\x00\x02\x80\x01\x70\x00\x00", 7));
    expect_well_formed();
}

// Packed value 2 is the GIF user input flag: wait for the user, with no time set. A delay of 640
// seconds is still timed, while 641 turns into such a wait, just as >wait does. A delay of 0
// becomes one hundredth, and 1.05 becomes 105.
INSTANTIATE_TEST_SUITE_P(Holds, Delays,
                         testing::Values(DelayCase{">delay 0", 0, 1}, DelayCase{">delay 640", 0, 64000},
                                         DelayCase{">delay 641 seconds", 2, 0}, DelayCase{">delay 1.5", 0, 150},
                                         DelayCase{">delay 1.05", 0, 105}, DelayCase{">delay 1.125", 0, 225},
                                         DelayCase{">DELAY 2 seconds", 0, 200}, DelayCase{">wait ", 2, 0},
                                         DelayCase{">wait", 2, 0}));

// The first line that produces output settles the screen. Here that is >title, so the GIF after it
// no longer supplies its own size or colours.
TEST_F(Compiler, FirstCommandLineGivesTheDefaultScreen)
{
    cardtest::make_gif(dir.file("A.GIF"), {});
    ASSERT_EQ(build({">title \"x\"", "a.gif"}), BuildResult::built);
    const RawCard c = card();
    EXPECT_EQ(c.screen, std::string("\x00\x02\x80\x01\x70\x00\x00", 7));
    EXPECT_TRUE(c.global_table.empty());
    expect_well_formed();
}

// Lines that write nothing still leave a valid GIF of 14 bytes: signature (6), default screen (7)
// and trailer (1).
TEST_F(Compiler, PlaylistOfCommentsStillHasAScreen)
{
    ASSERT_EQ(build({"; nothing here", ""}), BuildResult::built);
    EXPECT_EQ(card_bytes(), std::string("GIF89a\x00\x02\x80\x01\x70\x00\x00\x3B", 14));
    expect_well_formed();
}

// When a GIF is the first output, the card takes over its screen descriptor and global table. The
// three images cover the table cases and the row order: one without a local table, one with its
// own, and one interlaced.
TEST_F(Compiler, FirstGifGivesItsScreenAndGlobalTableAndKeepsItsPixels)
{
    cardtest::GifPlan plan;
    plan.width = 20;
    plan.height = 10;
    plan.global_colours = cardtest::colours(4);
    plan.comment = true;
    cardtest::GifImage plain;                 // no local table: gets the global one
    plain.delay = 50;
    cardtest::GifImage local;
    local.left = 3;
    local.top = 2;
    local.width = 7;
    local.height = 5;
    local.local_colours = cardtest::colours(8, 3);
    local.delay = 120;
    cardtest::GifImage interlaced;
    interlaced.width = 9;
    interlaced.height = 9;
    interlaced.interlaced = true;
    plan.images = {plain, local, interlaced};
    cardtest::make_gif(dir.file("PIC.GIF"), plan);

    ASSERT_EQ(build({"pic.gif"}), BuildResult::built);
    EXPECT_TRUE(boxes.boxes().empty());
    const std::string source = dir.read("PIC.GIF");
    const std::string bytes = card_bytes();
    // Byte 6 follows the signature. Seven bytes of descriptor and 4 colours of 3 bytes each make
    // the 19 bytes compared.
    EXPECT_EQ(bytes.substr(6, 7 + 12), source.substr(6, 7 + 12));   // descriptor and global table

    const cardtest::GifView in = cardtest::read_gif(dir.file("PIC.GIF"));
    const cardtest::GifView out = cardtest::read_gif(card_path());
    ASSERT_TRUE(in.ok && out.ok) << out.error;
    ASSERT_EQ(out.images.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Even the image that had no local table gets one, so its colours no longer depend on the
        // global table of the card it is placed in.
        EXPECT_TRUE(out.images[i].has_local) << i;
        EXPECT_EQ(out.images[i].colours, in.images[i].colours) << i;
        EXPECT_EQ(out.images[i].pixels, in.images[i].pixels) << i;
        EXPECT_EQ(out.images[i].left, in.images[i].left) << i;
    }
    // graphic control blocks keep their place with delay 0; the comment is dropped
    const RawCard c = card();
    int holds = 0;
    for (const RawBlock& b : c.blocks) {
        EXPECT_NE(b.label, 0xFE);
        if (b.label == 0xF9) {
            ++holds;
            // The head is the packed byte, two bytes of delay and one more, so positions 1 and 2
            // are the time that must be zero.
            EXPECT_EQ(b.head.substr(1, 2), std::string(2, '\0'));
        }
    }
    // These belong to the two images that were given a delay, 50 and 120.
    EXPECT_EQ(holds, 2);
}

// Only one screen and one global table fit in a card, and the first GIF has already set them. The
// second GIF's 16 colours must therefore travel with its image as a local table, or it would be
// drawn in the first one's 2 colours.
TEST_F(Compiler, LaterGifKeepsTheCardScreen)
{
    cardtest::GifPlan first;
    first.global_colours = cardtest::colours(2);
    cardtest::make_gif(dir.file("ONE.GIF"), first);
    cardtest::GifPlan second;
    second.width = 30;
    second.global_colours = cardtest::colours(16, 9);
    cardtest::make_gif(dir.file("TWO.GIF"), second);
    ASSERT_EQ(build({"one.gif", "two.gif"}), BuildResult::built);
    const cardtest::GifView out = cardtest::read_gif(card_path());
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.width, 8);
    EXPECT_EQ(out.global_colours, cardtest::colours(2));
    ASSERT_EQ(out.images.size(), 2u);
    EXPECT_EQ(out.images[1].colours, cardtest::colours(16, 9));
}

// A GIF sub-block gives its length in one byte, so it holds at most 255 bytes. Five characters of
// ">REM " and 249 letters make 254, and the closing NUL fills the last place.
TEST_F(Compiler, LongestControlLineFitsOneSubBlock)
{
    const std::string line = ">REM " + std::string(249, 'A');
    ASSERT_EQ(line.size(), 254u);
    ASSERT_EQ(build({line}), BuildResult::built);
    const RawCard c = card();
    const RawBlock* b = find_tag(c, "CTL");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->sub_blocks.size(), 1u);
    EXPECT_EQ(b->sub_blocks[0], line + std::string(1, '\0'));
    expect_well_formed();
}

// One letter more than the longest line: 255 characters and the NUL need 256 bytes. The line is
// refused, not cut or split over two sub-blocks.
TEST_F(Compiler, LineTooLongForOneSubBlockStopsTheBuild)
{
    const std::string line = ">REM " + std::string(250, 'A');
    EXPECT_EQ(build({line}), BuildResult::failed);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, cardfile::line_too_long);
}

// Files are recognised by name whatever its case. The first mention embeds the bytes; each later
// one becomes a >REPFIL line with the offset of that first block, so the card does not grow by
// another copy.
TEST_F(Compiler, SameFileIsEmbeddedOnceAndRepeated)
{
    cardtest::make_wav(dir.file("BELL.WAV"), 3000);
    ASSERT_EQ(build({"bell.wav", ">delay 1", "BELL.WAV", "Bell.Wav"}), BuildResult::built);
    const RawCard c = card();
    const RawBlock* file = find_tag(c, "WAV");
    ASSERT_NE(file, nullptr);
    // Asking for the second match proves there is no other copy.
    EXPECT_EQ(find_tag(c, "WAV", 1), nullptr);
    const std::string repeat = ">REPFIL " + std::to_string(file->offset);
    EXPECT_EQ(cardtest::control_lines(c), (std::vector<std::string>{repeat, repeat}));
    // The build is a preview, which stores files uncompressed, so the joined sub-blocks must equal
    // the file itself.
    std::string data;
    for (const std::string& s : file->sub_blocks) data += s;
    EXPECT_EQ(data, dir.read("BELL.WAV"));
    expect_well_formed();
}

// A file length and the sub-block lengths it must be cut into.
struct SizeCase {
    std::size_t bytes;
    std::vector<std::size_t> sub_blocks;
};

class StoredFiles : public Compiler, public testing::WithParamInterface<SizeCase> {};

TEST_P(StoredFiles, TravelInSubBlocksOf255)
{
    dir.write("DATA.BIN", cardtest::random_bytes(GetParam().bytes, 5));
    ASSERT_EQ(build({"data.bin"}), BuildResult::built);
    const RawCard c = card();
    const RawBlock* b = find_tag(c, "BIN");
    ASSERT_NE(b, nullptr);
    std::vector<std::size_t> sizes;
    for (const std::string& s : b->sub_blocks) sizes.push_back(s.size());
    EXPECT_EQ(sizes, GetParam().sub_blocks);
    expect_well_formed();
}

// Full sub-blocks come first and the rest follows: 600 gives 255, 255 and 90. An exact multiple
// such as 510 has no empty sub-block after it, which matters because a zero length byte ends the
// block in GIF.
INSTANTIATE_TEST_SUITE_P(Sizes, StoredFiles,
                         testing::Values(SizeCase{0, {}}, SizeCase{1, {1}}, SizeCase{255, {255}},
                                         SizeCase{510, {255, 255}}, SizeCase{600, {255, 255, 90}}));

TEST_F(Compiler, EmptyFileIsTheHeadAndTheTerminator)
{
    dir.write("EMPTY.TXT", "");
    ASSERT_EQ(build({"empty.txt"}), BuildResult::built);
    // After the 13 bytes of signature and screen come the extension head (3), an eight-byte name
    // with its NUL, the three-letter tag, a zero that ends the empty data, and the trailer: 16
    // bytes in all.
    EXPECT_EQ(card_bytes().substr(13), std::string("\x21\xFF\x0BMirawen\0TXT\0\x3B", 16));
}

TEST_F(Compiler, StartOfAnUndefinedActorStopsTheBuild)
{
    dir.write("CARD.VLN", "the card of an earlier build");
    // The build stops there: the missing file after it is not reached.
    EXPECT_EQ(build({">delay 1", ">start 3 bird", "missing.wav"}), BuildResult::failed);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{">START 3 BIRD: Actor not defined before '>start' cmd."});
    EXPECT_EQ(boxes.boxes()[0].style, platform::box::ok | platform::box::icon_exclamation);
    // the earlier card stays as it was, and nothing is left beside it
    EXPECT_EQ(card_bytes(), "the card of an earlier build");
    // Counts the directory entries: the earlier CARD.VLN must be the only one, so a failed build
    // may not leave a partly written file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

// The actor's name in a >start line is replaced by the offset of the block that follows the >ACTOR
// line, here the image of the pose. Whatever stands after the name, such as the position, is kept.
TEST_F(Compiler, StartTakesTheOffsetAfterTheActorLine)
{
    cardtest::make_gif(dir.file("POSE.GIF"), {});
    ASSERT_EQ(build({">actor bird", "pose.gif", ">end", ">start 1 bird at 10 20 0 0", ">start 2 bird"}),
              BuildResult::built);
    const RawCard c = card();
    const RawBlock* actor = find_control(c, ">ACTOR BIRD");
    ASSERT_NE(actor, nullptr);
    const std::int64_t pose = c.blocks[1].offset;   // the block after the >ACTOR line
    // 0x2C introduces a GIF image, so the offset really points at the pose and not at another
    // control block.
    EXPECT_EQ(c.blocks[1].introducer, 0x2C);
    const auto lines = cardtest::control_lines(c);
    // Indexes 0 and 1 are the >ACTOR and >END lines; the image between them is not a control line.
    EXPECT_EQ(lines[2], ">START 1 " + std::to_string(pose) + " AT 10 20 0 0");
    EXPECT_EQ(lines[3], ">START 2 " + std::to_string(pose));
    expect_well_formed();
}

// No answer is queued here, so the question does not get a yes. The build fails and the playlist
// keeps all five lines.
TEST_F(Compiler, MoveBeforeItsStartAsksAndNoStopsTheBuild)
{
    cardtest::make_gif(dir.file("POSE.GIF"), {});
    cardfile::PlaylistLines lines =
        cardtest::playlist({">actor bird", "pose.gif", ">end", ">move 1 5 5 0 0 100", ">start 1 bird"});
    EXPECT_EQ(build(lines), BuildResult::failed);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{">move 1 : >move out of sequence - delete?"});
    EXPECT_EQ(boxes.boxes()[0].style, platform::box::yes_no | platform::box::icon_exclamation);
    EXPECT_EQ(lines.count(), 5u);
}

TEST_F(Compiler, MoveBeforeItsStartIsDeletedOnYes)
{
    cardtest::make_gif(dir.file("POSE.GIF"), {});
    // The list is kept in a local because the build edits the caller's playlist, and the line
    // count is checked afterwards.
    cardfile::PlaylistLines lines = cardtest::playlist(
        {">move 1 1 1 0 0 100", ">actor bird", "pose.gif", ">end", ">move 1 5 5 0 0 100", ">start 1 bird", ">delay 1"});
    // Must be queued before the build, which asks the question while it runs.
    boxes.answer_next(platform::Answer::yes);
    ASSERT_EQ(build(lines), BuildResult::built);
    // only the move with no >end after it was out of sequence
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(lines.count(), 6u);
    const auto compiled = cardtest::control_lines(card());
    EXPECT_EQ(compiled.front(), ">MOVE 1 1 1 0 0 100");
    EXPECT_EQ(std::count(compiled.begin(), compiled.end(), ">MOVE 1 5 5 0 0 100"), 0);
    // The nine characters end just before the actor's offset, which this test leaves open. >START
    // is the last control line because the >delay after it becomes a graphic control block.
    EXPECT_EQ(compiled.back().substr(0, 9), ">START 1 ");
}

// A name after FILE is replaced by the block offset if that file is already in the card. Otherwise
// the name stays, in upper case, and a message is shown, but the build goes on.
TEST_F(Compiler, FileReferenceBecomesTheOffsetOfAnIncludedFile)
{
    dir.write("NOTE.TXT", "hello");
    ASSERT_EQ(build({">preload", "note.txt", ">end", ">text 1 file note.txt", ">text 2 file other.txt"}),
              BuildResult::built);
    const RawCard c = card();
    const RawBlock* note = find_tag(c, "TXT");
    ASSERT_NE(note, nullptr);
    const auto lines = cardtest::control_lines(c);
    EXPECT_EQ(lines[2], ">TEXT 1 FILE " + std::to_string(note->offset));
    EXPECT_EQ(lines[3], ">TEXT 2 FILE OTHER.TXT");
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{"OTHER.TXT: Above file not in prior preload group"});
}

TEST_F(Compiler, LabelsAndCommentsAndEmptyLines)
{
    ASSERT_EQ(build({"; a comment", " inert", "", "#Start", ">delay 1"}), BuildResult::built);
    const RawCard c = card();
    EXPECT_EQ(cardtest::control_lines(c), std::vector<std::string>{"#START"});
    // The label's block sits directly after signature and screen, so the comment, the line
    // starting with a blank and the empty line before it wrote nothing.
    EXPECT_EQ(c.blocks[0].offset, 13);
    EXPECT_EQ(variables.value_of("#START"), 13);
}

// Pins both sides of the limit: 99 distinct files build without a message, and the 100th stops the
// build.
TEST_F(Compiler, HundredthDistinctFileStopsTheBuild)
{
    std::vector<std::string> names;
    for (int i = 1; i <= 100; ++i) {
        const std::string name = "F" + std::to_string(i) + ".DAT";
        dir.write(name, "x");
        names.push_back(name);
    }
    cardfile::PlaylistLines ninety_nine(std::vector<std::string>(names.begin(), names.end() - 1));
    ASSERT_EQ(build(ninety_nine), BuildResult::built);
    EXPECT_TRUE(boxes.boxes().empty());
    cardfile::PlaylistLines hundred(names);
    EXPECT_EQ(build(hundred), BuildResult::failed);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{"Vorlin: Too many files."});
    EXPECT_EQ(boxes.boxes()[0].style, platform::box::ok | platform::box::icon_stop);
}

// A file that cannot be included, the playlist line naming it, and the one message it must cause.
struct FailureCase {
    const char* name;
    std::string file;          // written under `name` unless empty
    const char* line;
    const char* box;
};

class FileErrors : public Compiler, public testing::WithParamInterface<FailureCase> {};

TEST_P(FileErrors, StopTheBuildWithTheirMessage)
{
    const FailureCase& c = GetParam();
    // Empty contents mean that no file is written, which is how the MISSING.WAV case gets its
    // missing file.
    if (!c.file.empty()) dir.write(c.name, c.file);
    EXPECT_EQ(build({">delay 1", c.line}), BuildResult::failed);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{c.box});
}

// The lengths are spelled out because the pieces contain zero bytes. The image is complete, so the
// introducer that follows it is the one thing the build can object to.
std::string gif_with_block(char introducer)
{
    // a 1x1 GIF with a global table of two colours, then a stray block
    std::string g("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13);
    g += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
    g += std::string("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00", 15);
    g += introducer;
    return g + "\x3B";
}

// ODD.GIF has an introducer that GIF does not define, CUT.GIF ends two bytes into its image
// descriptor, and NOTGIF.GIF lacks the signature; all three get the same message. A.W-V exists but
// has a hyphen in its extension, which cannot serve as a tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileErrors,
    testing::Values(FailureCase{"MISSING.WAV", "", "missing.wav", "MISSING.WAV: Error opening above file"},
                    FailureCase{"ODD.GIF", gif_with_block('\x99'), "odd.gif",
                                "ODD.GIF: Above file is already complex, can't include"},
                    FailureCase{"CUT.GIF", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00\x2C\x00", 15), "cut.gif",
                                "CUT.GIF: Above file is already complex, can't include"},
                    FailureCase{"NOTGIF.GIF", "PNG-ish bytes", "notgif.gif",
                                "NOTGIF.GIF: Above file is already complex, can't include"},
                    FailureCase{"A.W-V", "x", "a.w-v", "A.W-V: File name must end in three letters or digits."}),
    [](const auto& p) {
        std::string n = p.param.name;
        // GoogleTest accepts only letters, digits and underscores in test names, so A.W-V becomes
        // A_W_V. The cast matters because isalnum is undefined for negative values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(Compiler, NamesAreFoundFromThePlaylistDirectoryWithBackslashesAndAnyCase)
{
    std::filesystem::create_directory(dir.file("Pics"));
    cardtest::make_gif(dir.file("Pics/Cat.gif"), {});
    ASSERT_EQ(build({"pics\\cat.gif"}), BuildResult::built);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(cardtest::read_gif(card_path()).images.size(), 1u);
}

// The palette file gives its screen descriptor and global table but no image. A block with the tag
// bytes 1, 0, 0 and no data stands in the stream for the line, and the GIF after it does not
// replace the screen.
TEST_F(Compiler, ColorsLineGivesTheCardItsPaletteFromAGif)
{
    cardtest::GifPlan pal;
    pal.width = 40;
    pal.height = 30;
    pal.global_colours = cardtest::colours(16, 4);
    cardtest::make_gif(dir.file("PAL.GIF"), pal);
    cardtest::make_gif(dir.file("A.GIF"), {});
    ASSERT_EQ(build({">colors pal.gif", "a.gif"}), BuildResult::built);
    EXPECT_TRUE(boxes.boxes().empty());
    const RawCard c = card();
    const std::string source = dir.read("PAL.GIF");
    EXPECT_EQ(c.screen, source.substr(6, 7));
    // The table begins at byte 13, and 16 colours of 3 bytes make 48.
    EXPECT_EQ(c.global_table, source.substr(13, 48));
    ASSERT_GE(c.blocks.size(), 2u);
    EXPECT_EQ(c.blocks[0].tag, std::string("\x01\x00\x00", 3));
    EXPECT_TRUE(c.blocks[0].sub_blocks.empty());
    expect_well_formed();
}

TEST_F(Compiler, ColorsLineFromABmpTakesItsColours)
{
    cardtest::make_bmp(dir.file("PAL.BMP"), 5, 4, 256, 2);
    ASSERT_EQ(build({">colors pal.bmp", ">delay 1"}), BuildResult::built);
    EXPECT_TRUE(boxes.boxes().empty());
    const RawCard c = card();
    // Width 5 and height 4, low byte first, then flags 0xF7: a global table is present, and the
    // low three bits, 7, give it 2^(7+1) = 256 colours.
    EXPECT_EQ(c.screen.substr(0, 5), std::string("\x05\x00\x04\x00\xF7", 5));
    const std::string bmp = dir.read("PAL.BMP");
    ASSERT_EQ(c.global_table.size(), 768u);
    for (int i = 0; i < 256; ++i) {
        // BMP keeps its colours after 54 bytes of headers, four bytes each, in the order blue,
        // green, red; GIF wants red, green, blue. For colour 1, card byte 3 comes from BMP byte 60
        // and card byte 5 from byte 58.
        EXPECT_EQ(c.global_table[3 * i], bmp[54 + 4 * i + 2]);
        EXPECT_EQ(c.global_table[3 * i + 2], bmp[54 + 4 * i]);
    }
    expect_well_formed();
}

// A global table can stand only at the front of a GIF. Once the >delay is out it is too late, so
// the build shows a message, keeps the default screen and still writes the marker block between
// the hold and the trailer.
TEST_F(Compiler, ColorsLineAfterOutputKeepsTheStreamWhole)
{
    cardtest::make_gif(dir.file("PAL.GIF"), {});
    ASSERT_EQ(build({">delay 1", ">colors pal.gif"}), BuildResult::built);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{std::string("PAL.GIF: ") + std::string(cardfile::colors_not_first)});
    const RawCard c = card();
    EXPECT_EQ(c.screen, std::string("\x00\x02\x80\x01\x70\x00\x00", 7));
    ASSERT_EQ(c.blocks.size(), 3u);
    EXPECT_EQ(c.blocks[1].tag, std::string("\x01\x00\x00", 3));
    expect_well_formed();
}

// The tag tells a reader how the data is stored: MID is the plain file, mID the compressed one.
// The 1000 equal bytes make sure that compression pays.
TEST_F(Compiler, PreviewStoresFilesAndACardBuildCompressesThem)
{
    dir.write("TUNE.MID", std::string(1000, 'm'));
    ASSERT_EQ(build({"tune.mid"}, true), BuildResult::built);
    const RawCard stored = card();
    EXPECT_NE(find_tag(stored, "MID"), nullptr);
    ASSERT_EQ(build({"tune.mid"}, false), BuildResult::built);
    const RawCard compressed = card();
    EXPECT_NE(find_tag(compressed, "mID"), nullptr);
    expect_well_formed();
}

TEST_F(Compiler, ExtensionBeginningWithADigitTravelsStored)
{
    // a compressed tag is told by its lower-case first letter; a digit has none
    dir.write("CLIP.3GP", cardtest::random_bytes(300, 8));
    ASSERT_EQ(build({"clip.3gp"}, false), BuildResult::built);
    const RawCard c = card();
    const RawBlock* b = find_tag(c, "3GP");
    ASSERT_NE(b, nullptr);
    // 300 bytes travel as 255 and 45.
    ASSERT_EQ(b->sub_blocks.size(), 2u);
    EXPECT_EQ(b->sub_blocks[0] + b->sub_blocks[1], dir.read("CLIP.3GP"));
}

// The player refuses a card whose files add up to more than its unpack cap
// for one card, so the build refuses it too, with the player's message. Each
// pass counts its own files: a second pass for a forward loop starts again.
TEST_F(Compiler, FilesThatAddUpToMoreThanTheCardsCapAreRefused)
{
    // Each file of 600 bytes fits under 1000 alone; together they make 1200, so the message names
    // B.DAT, the one that goes over.
    limits = cardfile::UnpackLimits{1000, 1000};
    dir.write("A.DAT", std::string(600, 'a'));
    dir.write("B.DAT", std::string(600, 'b'));
    dir.write("CARD.VLN", "the earlier card");
    EXPECT_NE(build({"a.dat", "b.dat"}), BuildResult::built);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{"B.DAT: File format error, file too large."});
    EXPECT_EQ(card_bytes(), "the earlier card");

    // The recorder keeps its boxes from build to build, so the first message must go before the
    // next list is compared.
    boxes.clear();
    // A.DAT is met in both passes. A total carried over would reach 1200 and be refused; counted
    // afresh it stays at 600.
    ASSERT_EQ(build({">loop #later", "a.dat", "#later"}), BuildResult::built);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{"Vorlin: Re-building to resolve forward loops."});
}

// Compression is asked for here, but the upper-case tags show that both files were stored as they
// are.
TEST_F(Compiler, FileThatCompressionWouldNotShrinkTravelsStored)
{
    // random bytes, and an empty file (its LZW form is a clear and an end code)
    dir.write("NOISE.WAV", cardtest::random_bytes(3000, 5));
    dir.write("NONE.TXT", "");
    ASSERT_EQ(build({"noise.wav", "none.txt"}, false), BuildResult::built);
    const RawCard c = card();
    const RawBlock* noise = find_tag(c, "WAV");
    ASSERT_NE(noise, nullptr);
    std::string data;
    for (const std::string& b : noise->sub_blocks) data += b;
    EXPECT_EQ(data, dir.read("NOISE.WAV"));
    const RawBlock* none = find_tag(c, "TXT");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->sub_blocks.empty());
    EXPECT_EQ(card_bytes().substr(none->offset), std::string("\x21\xFF\x0BMirawen\0TXT\x00\x3B", 16));
    expect_well_formed();
}

// The encoder's progress counter lives for the whole run, so a build's
// progress dots depend on the builds before it; the next test starts from
// the start-up count all the same.
TEST_F(Compiler, NextTestStartsFromTheProgressCountOfStartUp)
{
    // 152 reads of 256 bytes: a dot at the 51st and the 102nd, and a count
    // of 0 left for the next build.
    cardtest::make_wav(dir.file("DING.WAV"), 19200);
    codecs::ProgressCounter counter;   // the composer's player keeps one
    // Fills in its own options because the fixture's build() sets neither a status callback nor a
    // progress counter. Every call runs a whole build on the shared counter, so the order of the
    // calls below matters.
    auto status_texts = [this, &counter] {
        std::vector<std::string> texts;
        cardfile::PlaylistLines lines = cardtest::playlist({"ding.wav"});
        cardfile::BuildOptions options;
        options.output = card_path();
        options.base_dir = dir.path();
        // The text arrives as a view, so a string copy is kept for comparing after the build.
        options.status = [&texts](std::string_view text) { texts.emplace_back(text); };
        options.progress = &counter;   // as the composer's builds count
        EXPECT_EQ(cardfile::build_card(lines, options), BuildResult::built);
        return texts;
    };
    const std::vector<std::string> first = status_texts();
    ASSERT_NE(status_texts(), first);   // the same build, with the count the first one left

    // Assigned in place because the lambda hands each build the address of this same object.
    counter = codecs::ProgressCounter{};   // a full reset: a new player, a new count
    EXPECT_EQ(status_texts(), first);
}

} // namespace
