// The web card of the frame editor: the walk over a playlist in the main
// list, the pictures it hands to the writer, read back by giflib.

#include "workshop_fixture.h"

#include "case_names.h"
#include "gif_oracle.h"
#include "media.h"

#include "composer/main_list.h"
#include "workshop/web_walk.h"

#include <fstream>
#include <iterator>

namespace {

using workshop::WebCardResult;

// RGB triples of a table of four: three greys and, when asked, white last.
std::string four_colours(bool white)
{
    // None of these bytes is zero, so the plain literal yields all nine; a zero byte would end the
    // string early and shorten the table.
    std::string t = "\x10\x10\x10\x50\x50\x50\x90\x90\x90";
    t += white ? std::string("\xFF\xFF\xFF", 3) : std::string("\x20\x30\x40", 3);
    return t;
}

// A GIF file of one image, every pixel colour `index` of a global table of
// four. Its LZW codes are each followed by a clear code, so the table never
// grows and every code is 3 bits wide.
std::string solid_gif(int width, int height, int index, bool white = true)
{
    // With a minimum code size of 2, the values 0 to 3 are colours, 4 is clear and 5 is end, and
    // codes start out 3 bits wide.
    const int clear = 4, end = 5;
    std::string data;
    unsigned acc = 0;
    int bits = 0;
    // Packs codes from the low bit up, as GIF wants. Codes 4, 2, 4 make 4 + 16 + 256 = 0x114: byte
    // 0x14 goes out and one bit, a 1, waits for the next code.
    const auto put = [&](int code) {
        acc |= static_cast<unsigned>(code) << bits;
        bits += 3;
        while (bits >= 8) {
            data += static_cast<char>(acc & 0xFF);
            acc >>= 8;
            bits -= 8;
        }
    };
    // The stream opens with a clear code, and another follows each pixel. Without them the
    // decoder's table would grow and later codes would need more than 3 bits.
    put(clear);
    for (int i = 0; i < width * height; ++i) {
        put(index);
        put(clear);
    }
    put(end);
    // Flushes the last, partly filled byte, which would otherwise lose the tail of the end code.
    if (bits > 0) data += static_cast<char>(acc & 0xFF);
    // In 0xF1 the high bit announces a global colour table and the low three bits, 1, give its
    // size as 2 to the power 1 + 1, four entries. The 2 before the data is the LZW minimum code
    // size.
    return media::gif_screen(width, height, 0xF1, four_colours(white)) + media::gif_image(0, 0, width, height, 0, "", 2, data) +
           std::string(media::gif_trailer);
}

// A file that cannot be opened reads as an empty string, so comparing with "earlier" also catches
// a deleted file.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A dog that shows P1.GIF (or P2.GIF after "next").
const std::vector<std::string> dog = {">actor DOG", "#DOG", ">pause 99", "P1.GIF", "P2.GIF", ">repeat 9999", ">end DOG"};

// The actor's definition goes in front, so the frames' start lines can name DOG.
std::vector<std::string> with_dog(std::vector<std::string> frames)
{
    std::vector<std::string> all = dog;
    all.insert(all.end(), frames.begin(), frames.end());
    return all;
}

// Background and actor pictures use different sizes and greys. No pixel uses table index 3, so
// white there matters only to the choice of a transparent colour; P2.GIF alone has no white.
struct WebWalk : WorkshopFixture {
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        media::write_file("BG.GIF", solid_gif(40, 30, 0));
        media::write_file("BG2.GIF", solid_gif(40, 30, 1));
        media::write_file("P1.GIF", solid_gif(4, 4, 2));
        media::write_file("P2.GIF", solid_gif(4, 4, 1, false));
        picture("BG.BMP", 40, 30, platform::rgb(255, 0, 0));
    }

    // Loads the list, keeps a copy in `before`, then walks the lines. Tests compare the main list
    // with that copy afterwards to show that the walk left it alone. A request without an output
    // name gets CARD.GIF.
    WebCardResult build(const std::vector<std::string>& list, workshop::WebCardRequest request = {})
    {
        playlist(list);
        before = composer::all_lines(state);
        if (request.output.empty()) request.output = out;
        return workshop::build_web_card(*stage, composer::all_lines(state), request);
    }

    std::string out = "CARD.GIF";
    std::vector<std::string> before;
};

TEST_F(WebWalk, PicturesComeAtTheirActorsPlacesWithTheirDelays)
{
    // Four images are expected: the background, the start pose and two moves. GIF delays are in
    // hundredths, so the closing delay of 2 seconds becomes 200, while a move's 50 or 40 is taken
    // as it is.
    ASSERT_EQ(build(with_dog({"BG.GIF", ">start 1 DOG at 10 5 0 0", ">move 1 20 6 0 0 50", ">move 1 30 7 0 0 40 next",
                              ">delay 2"})),
              WebCardResult::built);
    const auto gif = test_support::slurp_gif(out);
    ASSERT_EQ(gif.count(), 4);
    EXPECT_EQ(gif.gif->SWidth, 40);
    struct Expect {
        int left, top, delay, width;
    };
    // The background's delay is the start line's 1; each pose's the next line's.
    const Expect expected[] = {{0, 0, 1, 40}, {10, 5, 50, 4}, {20, 6, 40, 4}, {30, 7, 200, 4}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gif.image(i).ImageDesc.Left, expected[i].left);
        EXPECT_EQ(gif.image(i).ImageDesc.Top, expected[i].top);
        EXPECT_EQ(gif.image(i).ImageDesc.Width, expected[i].width);
        EXPECT_EQ(gif.control(i).DelayTime, expected[i].delay);
    }
    // P2, shown by "next", has no white: no transparency; P1's white is its index 3.
    EXPECT_EQ(gif.control(2).TransparentColor, 3);
    EXPECT_EQ(gif.control(3).TransparentColor, NO_TRANSPARENT_COLOR);
    EXPECT_EQ(composer::all_lines(state), before);
}

// `questions` counts the looping question and `looping_blocks` the blocks in the file. They differ
// for "held no", which is asked once and writes no block.
struct LoopCase {
    const char* name;
    std::vector<std::string> frames;
    platform::Answer answer;
    int questions;
    int looping_blocks;
};

class WebWalkLooping : public WebWalk, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(WebWalkLooping, IsAskedOnlyForAFirstPictureWithADelay)
{
    const LoopCase& c = GetParam();
    // Queued for every case, even the one that must not ask; there the answer simply goes unused.
    boxes.answer_next(c.answer);
    ASSERT_EQ(build(c.frames), WebCardResult::built);
    int asked = 0;
    // Counts just the looping question, so another message box would not change the number.
    for (const auto& line : boxes.lines()) asked += line == "Vorlin: Continuous looping?";
    EXPECT_EQ(asked, c.questions);
    EXPECT_EQ(test_support::slurp_gif(out).looping_blocks(), c.looping_blocks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebWalkLooping,
    ::testing::Values(LoopCase{"no delay at the origin", {"BG.GIF", "BG2.GIF"}, platform::Answer::yes, 0, 0},
                      LoopCase{"held yes", {"BG.GIF", ">delay 2", "BG2.GIF", ">delay 1"}, platform::Answer::yes, 1, 1},
                      LoopCase{"held no", {"BG.GIF", ">delay 2", "BG2.GIF", ">delay 1"}, platform::Answer::no, 1, 0}),
    test_support::CaseName{});

struct EraseCase {
    const char* name;
    bool reverse;          // the answer to the erase-code question
    int moving, drawing;   // disposal methods of a plain move and a drawing one
};

class WebWalkErase : public WebWalk, public ::testing::WithParamInterface<EraseCase> {};

// Image 0 is the background, 1 the start pose and 2 to 4 the moves. Only the third, the move to 9
// 9, carries "draw", so it alone gets the other disposal method.
TEST_P(WebWalkErase, TheAnswerChoosesWhichMovesRestoreTheBackground)
{
    const EraseCase& c = GetParam();
    workshop::WebCardRequest request;
    request.codes = codecs::web_erase_codes(c.reverse);
    ASSERT_EQ(build(with_dog({"BG.GIF", ">start 1 DOG at 1 1 0 0", ">move 1 5 5 0 0 10", ">move 1 9 9 0 0 10 draw",
                              ">move 1 12 12 0 0 10", ">delay 1"}),
                    request),
              WebCardResult::built);
    const auto gif = test_support::slurp_gif(out);
    ASSERT_EQ(gif.count(), 5);
    EXPECT_EQ(gif.control(1).DisposalMode, c.moving);    // the start line's pose
    EXPECT_EQ(gif.control(2).DisposalMode, c.moving);
    EXPECT_EQ(gif.control(3).DisposalMode, c.drawing);
    // The next line is back to the normal code.
    EXPECT_EQ(gif.control(4).DisposalMode, c.moving);
}

// The two answers swap the same pair of methods: "yes" clears plain moves to the background and
// takes drawing ones back, "no" does the reverse.
INSTANTIATE_TEST_SUITE_P(Cases, WebWalkErase,
                         ::testing::Values(EraseCase{"yes", true, DISPOSE_BACKGROUND, DISPOSE_PREVIOUS},
                                           EraseCase{"no", false, DISPOSE_PREVIOUS, DISPOSE_BACKGROUND}),
                         test_support::CaseName{});

TEST_F(WebWalk, TwoFramesOnOneBackgroundEmitItOnce)
{
    // Letter case aside, the second frame's background is the first one's.
    ASSERT_EQ(build({"BG.GIF", ">delay 1", "bg.GIF", ">delay 1", "BG2.GIF", ">delay 1", "BG.GIF", ">delay 1"}),
              WebCardResult::built);
    const auto gif = test_support::slurp_gif(out);
    // Four frames give three images: the second merges into the first, but BG.GIF after BG2.GIF is
    // emitted again, because only the background just before counts.
    ASSERT_EQ(gif.count(), 3);
    // The merged frame's own second is not added: the delay stays 100, not 200.
    EXPECT_EQ(gif.control(0).DelayTime, 100);
}

TEST_F(WebWalk, OnlyTheFirst999LinesAreWalked)
{
    std::vector<std::string> list = {"BG.GIF"};
    // Fills up to index 997 with comment lines, so the next two pictures land on 998 and 999, one
    // on each side of the limit.
    list.resize(998, ";");
    list.push_back("BG2.GIF");   // line 998, the last one walked
    list.push_back("BG.GIF");
    list.push_back(">delay 1");
    workshop::WebCardRequest request;
    request.looping = false;
    ASSERT_EQ(build(list, request), WebCardResult::built);
    // BG.GIF at index 999 differs from the background before it, so walking it would make a third
    // image.
    EXPECT_EQ(test_support::slurp_gif(out).count(), 2);
}

TEST_F(WebWalk, ABmpBackgroundStopsTheWalkWithItsMessage)
{
    struct Case {
        bool keep_stopped;
        int images;   // in the file at CARD.GIF afterwards; -1: the earlier file
    };
    for (const Case c : {Case{true, 1}, Case{false, -1}}) {
        SCOPED_TRACE(c.keep_stopped);
        // Marks the output afresh for each case, since the case that keeps the stopped card
        // overwrites it.
        media::write_file(out, "earlier");
        boxes.clear();
        workshop::WebCardRequest request;
        request.keep_stopped = c.keep_stopped;
        // With looping settled in advance no question is asked, so the single box counted below is
        // the message about the BMP.
        request.looping = false;
        EXPECT_EQ(build({"BG.GIF", ">delay 1", "BG.BMP", ">delay 1", "BG2.GIF", ">delay 1"}, request),
                  WebCardResult::stopped);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.lines()[0], "BG.BMP: Cannot be incl. in .GIF Animation");
        EXPECT_EQ(boxes.boxes()[0].style, platform::box::ok | platform::box::icon_exclamation);
        // A kept card holds just the image before the BMP; BG2.GIF, which comes after it, is never
        // reached.
        if (c.images < 0) EXPECT_EQ(read_file(out), "earlier");
        else EXPECT_EQ(test_support::slurp_gif(out).count(), c.images);
    }
}

TEST_F(WebWalk, RefusedPicturesKeepTheEarlierFile)
{
    // Neither a global colour table nor one of the image's own.
    std::string no_table = solid_gif(4, 4, 1);
    // Byte 10 is the screen's packed field. Going from 0xF1 to 0x70 clears the table flag, and the
    // table must then go too: 12 bytes, four entries of three, starting after the 13 bytes of
    // header and screen descriptor.
    no_table[10] = 0x70;
    no_table.erase(13, 12);
    media::write_file("P1.GIF", no_table);
    struct Case {
        std::vector<std::string> list;
        std::string message;
    };
    const Case cases[] = {
        {with_dog({"BG.GIF", ">start 1 DOG at 1 1 0 0", ">delay 1"}),
         "P1.GIF: Above file has no color table, can't include"},
        {{"BG.GIF", ">delay 1", "GONE.GIF", ">delay 1"}, "GONE.GIF: Error opening above file"},
    };
    // In both lists BG.GIF is good and comes first, so the refusal arrives after the walk has
    // begun, and the earlier file must still survive it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        media::write_file(out, "earlier");
        boxes.clear();
        workshop::WebCardRequest request;
        request.looping = false;
        // A refused picture is `failed`, unlike the BMP background, which is `stopped`.
        EXPECT_EQ(build(c.list, request), WebCardResult::failed);
        EXPECT_EQ(boxes.lines(), std::vector<std::string>{c.message});
        EXPECT_EQ(read_file(out), "earlier");
    }
}

TEST_F(WebWalk, SimultaneousMovesAreEmittedInStartOrderAndTheListKeepsItsOrder)
{
    const std::vector<std::string> list = {
        ">actor DOG", "#DOG", ">pause 99", "P1.GIF", ">repeat 9999", ">end DOG",
        ">actor CAT", "#CAT", ">pause 99", "P1.GIF", ">repeat 9999", ">end CAT",
        "BG.GIF", ">start 1 DOG at 0 1 0 0", ">start 2 CAT at 0 2 0 0", ">simultaneous",
        ">move 1 11 1 0 0 30", ">move 1 12 1 0 0 30", ">move 2 21 2 0 0 50", ">move 2 22 2 0 0 50", ">delay 1"};
    ASSERT_EQ(build(list), WebCardResult::built);
    // The moves are put in a new order for the card alone; the list on screen keeps the order it
    // was typed in.
    EXPECT_EQ(composer::all_lines(state), before);
    const auto gif = test_support::slurp_gif(out);
    // One background, two start poses and four moves, so the moves are images 3 to 6.
    ASSERT_EQ(gif.count(), 7);
    // Dog at 0 and 30, cat at 0 and 50: dog, cat, dog, cat.
    const int lefts[] = {11, 21, 12, 22};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(gif.image(3 + i).ImageDesc.Left, lefts[i]) << i;
}

// A move starts when the earlier moves of the same number have run out: the second "move 1" at 30,
// the second "move 2" at 50. In the second case both first moves start at 0 and move 1 goes ahead
// although it is listed later, while the text line ends up behind all the moves.
TEST(ReorderSimultaneous, PutsEachMoveAfterThoseThatStartBeforeIt)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"two actors interleave",
         {">simultaneous", ">move 1 0 0 0 0 30", ">move 1 0 0 0 0 30", ">move 2 0 0 0 0 50", ">move 2 0 0 0 0 50", ">delay 1"},
         {">simultaneous", ">move 1 0 0 0 0 30", ">move 2 0 0 0 0 50", ">move 1 0 0 0 0 30", ">move 2 0 0 0 0 50", ">delay 1"}},
        {"a later actor first in the list",
         {">simultaneous", ">move 2 0 0 0 0 50", ">text 1 hi", ">move 1 0 0 0 0 30", ">move 1 0 0 0 0 30 draw", ">DELAY 1"},
         {">simultaneous", ">move 1 0 0 0 0 30", ">move 2 0 0 0 0 50", ">move 1 0 0 0 0 30 draw", ">text 1 hi", ">DELAY 1"}},
        {"moves after the hold stay",
         {">simultaneous", ">move 2 0 0 0 0 5", ">delay 1", ">move 1 0 0 0 0 5"},
         {">simultaneous", ">move 2 0 0 0 0 5", ">delay 1", ">move 1 0 0 0 0 5"}},
        {"no hold line: nothing moves",
         {">simultaneous", ">move 2 0 0 0 0 5", ">move 1 0 0 0 0 5"},
         {">simultaneous", ">move 2 0 0 0 0 5", ">move 1 0 0 0 0 5"}},
    };
    language::VariableTable variables;
    for (const Case& c : cases) {
        // The reordering works in place, so it gets a copy and the case stays intact.
        std::vector<std::string> lines = c.lines;
        // The 0 is the index of the >simultaneous line, which opens every case's list.
        workshop::reorder_simultaneous(lines, 0, variables);
        EXPECT_EQ(lines, c.expected) << c.name;
    }
}

} // namespace
