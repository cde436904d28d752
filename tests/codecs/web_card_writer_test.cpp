// The web card writer, its output read back by giflib: the looping block and
// its question, places, delays, disposal methods and transparent colours of
// the pictures, the LZW data copied unchanged, and the files it refuses.

#include <gtest/gtest.h>

#include <algorithm>

#include "codecs/web_card_writer.h"
#include "case_names.h"
#include "gif_oracle.h"
#include "gif_fixtures.h"

using namespace codecs_test;

namespace {

// A colour table of `colours` entries, all grey 0x40 but those named white.
Bytes table_with_white(int colours, std::initializer_list<int> white)
{
    Bytes t(static_cast<std::size_t>(3 * colours), 0x40);
    for (int i : white) std::fill_n(t.begin() + 3 * i, 3, 0xFF);
    return t;
}

// A GIF file of one 4 x 3 image whose pixels count up; its global table has
// `colours` entries with white at `white`; `local_colours` > 0 gives the
// image a local table of its own with white at `local_white`.
Bytes picture(int colours, std::initializer_list<int> white, int local_colours = 0,
              std::initializer_list<int> local_white = {}, const Bytes& before_image = {})
{
    int bits = 0;
    while ((2 << bits) < colours) ++bits;
    Bytes head = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 3, 0, static_cast<std::uint8_t>(0x80 | 0x70 | bits), 0, 0};
    Bytes pixels;
    for (int i = 0; i < 12; ++i) pixels.push_back(static_cast<std::uint8_t>(i % 2));
    Bytes image = {0x2C, 0, 0, 0, 0, 4, 0, 3, 0, 0};
    if (local_colours) {
        int local_bits = 0;
        while ((2 << local_bits) < local_colours) ++local_bits;
        image.back() = static_cast<std::uint8_t>(0x80 | local_bits);
        image = image + table_with_white(local_colours, local_white);
    }
    image.push_back(2);
    image = image + sub_blocks(lzw_encode(pixels, 2));
    return head + table_with_white(colours, white) + before_image + image + Bytes{0x3B};
}

// The same file without its global colour table (of `colours` entries).
Bytes without_global(Bytes gif, int colours)
{
    gif[10] = 0x70;
    gif.erase(gif.begin() + 13, gif.begin() + 13 + 3 * colours);
    return gif;
}

using Slurped = test_support::SlurpedGif;
const auto slurp = test_support::slurp_gif;

class WebCardWriterTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string out = dir.path("CARD.GIF");
    codecs::WebCardWriter writer;
    int questions = 0;
    bool answer = false;
    std::function<bool()> ask = [this] {
        ++questions;
        return answer;
    };

    codecs::WebStatus add(const Bytes& gif, codecs::WebPlacement where) { return writer.add_picture(gif, where, ask); }
};

struct LoopingCase {
    const char* name;
    codecs::WebPlacement first;
    bool answer;
    int questions;
    int blocks;
};

class WebCardLooping : public WebCardWriterTest, public ::testing::WithParamInterface<LoopingCase> {};

TEST_P(WebCardLooping, IsAskedOnceWhenTheFirstPictureIsPlacedOrTimed)
{
    const LoopingCase& c = GetParam();
    answer = c.answer;
    ASSERT_TRUE(writer.open(out));
    // The first file holds two images: the question still comes once.
    const Bytes two_images = picture(4, {3});
    Bytes doubled(two_images.begin(), two_images.end() - 1);
    const Bytes second(two_images.begin() + 13 + 12, two_images.end());
    doubled = doubled + second;
    ASSERT_EQ(add(doubled, c.first), codecs::WebStatus::written);
    ASSERT_EQ(add(picture(4, {3}), {10, 10, 5, 8}), codecs::WebStatus::written);
    ASSERT_TRUE(writer.finish());
    EXPECT_EQ(questions, c.questions);
    const Slurped s = slurp(out);
    ASSERT_EQ(s.count(), 3);
    EXPECT_EQ(s.looping_blocks(), c.blocks);
    // The file brings no graphic control block: the first image is held all the same.
    EXPECT_EQ(s.control(0).DelayTime, c.first.delay);
}

INSTANTIATE_TEST_SUITE_P(Cases, WebCardLooping,
                         ::testing::Values(LoopingCase{"at_origin_no_delay", {0, 0, 0, 8}, true, 0, 0},
                                           LoopingCase{"delayed_yes", {0, 0, 150, 8}, true, 1, 1},
                                           LoopingCase{"delayed_no", {0, 0, 150, 8}, false, 1, 0},
                                           LoopingCase{"moved_yes", {3, 0, 0, 8}, true, 1, 1}),
                         test_support::CaseName{});

TEST_F(WebCardWriterTest, LaterPicturesArePlacedTimedAndErasedWithTheCodeInUse)
{
    ASSERT_TRUE(writer.open(out));
    ASSERT_EQ(add(picture(4, {}), {0, 0, 0, 8}), codecs::WebStatus::written);
    EXPECT_TRUE(writer.animation_begun());
    ASSERT_EQ(add(picture(4, {1, 3}), {30, 40, 25, codecs::erase_to_background}), codecs::WebStatus::written);
    ASSERT_EQ(add(picture(4, {1}), {7, 0, 12, codecs::erase_to_previous}), codecs::WebStatus::written);
    // At (0, 0) a later picture is timed but keeps no erase code.
    ASSERT_EQ(add(picture(4, {2}), {0, 0, 60, codecs::erase_to_previous}), codecs::WebStatus::written);
    ASSERT_TRUE(writer.finish());

    const Slurped s = slurp(out);
    ASSERT_EQ(s.count(), 4);
    EXPECT_EQ(s.gif->SWidth, 4);
    struct Expect {
        int left, top, delay, disposal, transparent;
    };
    const Expect expected[] = {{30, 40, 25, DISPOSE_BACKGROUND, 3},
                               {7, 0, 12, DISPOSE_PREVIOUS, 1},
                               {0, 0, 60, DISPOSAL_UNSPECIFIED, 2}};
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Expect& e = expected[i - 1];
        EXPECT_EQ(s.image(i).ImageDesc.Left, e.left);
        EXPECT_EQ(s.image(i).ImageDesc.Top, e.top);
        const GraphicsControlBlock g = s.control(i);
        EXPECT_EQ(g.DelayTime, e.delay);
        EXPECT_EQ(g.DisposalMode, e.disposal);
        EXPECT_EQ(g.TransparentColor, e.transparent);
        // Every image carries a colour table of its own.
        ASSERT_NE(s.image(i).ImageDesc.ColorMap, nullptr);
    }
}

TEST_F(WebCardWriterTest, TheTransparentColourIsAWhiteOfTheTableTheImageUses)
{
    struct Case {
        const char* name;
        Bytes gif;
        int transparent;   // NO_TRANSPARENT_COLOR when the picture has no white
    };
    const Case cases[] = {
        {"no_white", picture(4, {}), NO_TRANSPARENT_COLOR},
        {"no_white_small_table", picture(2, {}), NO_TRANSPARENT_COLOR},
        {"global_white", picture(16, {4, 9}), 9},
        // The image's own table decides, not the file's global one.
        {"local_white", picture(4, {3}, 8, {5}), 5},
        {"local_without_white", picture(4, {3}, 8, {}), NO_TRANSPARENT_COLOR},
        // Its own table is all an image needs: the file may lack a global one.
        {"local_only", without_global(picture(4, {3}, 8, {6}), 4), 6},
    };
    ASSERT_TRUE(writer.open(out));
    ASSERT_EQ(add(picture(4, {}), {}), codecs::WebStatus::written);
    for (const Case& c : cases) ASSERT_EQ(add(c.gif, {5, 5, 10, 8}), codecs::WebStatus::written) << c.name;
    ASSERT_TRUE(writer.finish());
    const Slurped s = slurp(out);
    ASSERT_EQ(s.count(), 1 + static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const GraphicsControlBlock g = s.control(static_cast<int>(i) + 1);
        EXPECT_EQ(g.TransparentColor, cases[i].transparent) << cases[i].name;
        EXPECT_EQ(g.DisposalMode, DISPOSE_BACKGROUND) << cases[i].name;
    }
}

TEST_F(WebCardWriterTest, CopiesTheLzwDataAndReplacesTheFilesOwnControlBlock)
{
    // A source graphic control block (transparent 2, delay 99) and a comment.
    const Bytes own_control = {0x21, 0xF9, 0x04, 0x01, 99, 0, 2, 0};
    const Bytes comment = {0x21, 0xFE, 0x03, 'a', 'b', 'c', 0};
    const Bytes pose = picture(4, {3}, 0, {}, own_control + comment);
    ASSERT_TRUE(writer.open(out));
    ASSERT_EQ(add(pose, {0, 0, 40, 8}), codecs::WebStatus::written);
    ASSERT_EQ(add(pose, {2, 1, 30, 12}), codecs::WebStatus::written);
    ASSERT_TRUE(writer.finish());
    const Bytes written = read_bytes(out);

    // The first picture keeps the file's block with the delay replaced; the
    // placed one has one block, the writer's, and no comment survives.
    const Bytes first_control = {0x21, 0xF9, 0x04, 0x01, 40, 0, 2, 0};
    const Bytes placed_control = {0x21, 0xF9, 0x04, 0x01 | 12, 30, 0, 3, 0};
    const auto count = [&](const Bytes& needle) {
        int n = 0;
        for (auto it = written.begin(); (it = std::search(it, written.end(), needle.begin(), needle.end())) != written.end(); ++it) ++n;
        return n;
    };
    EXPECT_EQ(count(first_control), 1);
    EXPECT_EQ(count(placed_control), 1);
    EXPECT_EQ(count({0x21, 0xF9}), 2);
    EXPECT_EQ(count({0x21, 0xFE}), 0);
    // The LZW data of the source, root code size byte and sub-blocks, twice.
    Bytes pixels;
    for (int i = 0; i < 12; ++i) pixels.push_back(static_cast<std::uint8_t>(i % 2));
    EXPECT_EQ(count(Bytes{2} + sub_blocks(lzw_encode(pixels, 2))), 2);
    EXPECT_EQ(written.back(), 0x3B);
}

TEST_F(WebCardWriterTest, RefusedFilesLeaveTheOutputAsItWas)
{
    // An image without a table of its own in a file without a global one.
    const Bytes no_global = without_global(picture(4, {3}), 4);
    Bytes unknown_block = picture(4, {3});
    unknown_block.insert(unknown_block.end() - 1, 0x99);
    Bytes truncated = picture(4, {3});
    truncated.resize(truncated.size() - 4);
    const Bytes not_gif = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    ASSERT_TRUE(writer.open(out));
    EXPECT_EQ(add(no_global, {}), codecs::WebStatus::no_colour_table);
    EXPECT_EQ(add(unknown_block, {}), codecs::WebStatus::too_complex);
    EXPECT_EQ(add(truncated, {}), codecs::WebStatus::too_complex);
    EXPECT_EQ(add(not_gif, {}), codecs::WebStatus::too_complex);
    EXPECT_FALSE(writer.animation_begun());
    ASSERT_EQ(add(picture(4, {3}), {}), codecs::WebStatus::written);
    ASSERT_TRUE(writer.finish());
    // Nothing of the refused files went in: the card is the good file
    // alone, its image given the global table as its own.
    Bytes expected = picture(4, {3});
    const Bytes global(expected.begin() + 13, expected.begin() + 25);
    expected[25 + 9] = 0x81;
    expected.insert(expected.begin() + 25 + 10, global.begin(), global.end());
    EXPECT_EQ(read_bytes(out), expected);
}

TEST_F(WebCardWriterTest, TheEarlierFileStaysUntilTheCardIsFinished)
{
    const std::string earlier = dir.write("CARD.GIF", Bytes{'o', 'l', 'd'});
    ASSERT_TRUE(writer.open(out));
    ASSERT_EQ(add(picture(4, {3}), {}), codecs::WebStatus::written);
    EXPECT_EQ(read_bytes(earlier), (Bytes{'o', 'l', 'd'}));
    writer.discard();
    EXPECT_EQ(read_bytes(earlier), (Bytes{'o', 'l', 'd'}));
    EXPECT_FALSE(writer.finish());

    codecs::WebCardWriter second;
    ASSERT_TRUE(second.open(out));
    ASSERT_EQ(second.add_picture(picture(4, {3}), {}, {}), codecs::WebStatus::written);
    ASSERT_TRUE(second.finish());
    EXPECT_EQ(slurp(out).count(), 1);
}

} // namespace
