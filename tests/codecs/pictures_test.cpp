// Showing a decoded GIF image: the device bitmap, the image palette, the
// card palette after a palette marker, and pictures shown without one.

#include <gtest/gtest.h>

#include <memory>

#include "codecs/gif_reader.h"
#include "codecs/picture.h"
#include "codecs/gif_decoder.h"
#include "gif_fixtures.h"
#include "platform/message_box.h"
#include "player/decode_messages.h"
#include "program_tables_fixture.h"

using namespace codecs_test;

namespace {

class Pictures : public test_support::ProgramTablesTest {
protected:
    // Decodes the first image of a 3 x 2 GIF with a 4-colour global table.
    std::unique_ptr<codecs::ImageInfo> decode_first()
    {
        const std::string path = dir_.write("t.gif", gif_head(3, 2, 4) +
                                                         image_block(0, 0, 3, 2, 0, false, 2,
                                                                     sub_blocks(lzw_encode({0, 1, 2, 3, 2, 1}, 2))));
        platform::File f = platform::File::open_read(path);
        auto image = std::make_unique<codecs::ImageInfo>();
        EXPECT_EQ(decoder_.read_stream_start(f, *image).result, codecs::StartResult::ready);
        EXPECT_EQ(codecs::read_block_byte(f), std::optional<std::uint8_t>(0x2C));
        codecs::ImageDescriptor d;
        EXPECT_TRUE(codecs::read_image_descriptor(f, d));
        EXPECT_EQ(decoder_.decode_image(f, d, *image).status, codecs::DecodeStatus::complete);
        return image;
    }

    TempDir dir_;
    codecs::GifDecoder decoder_;
};

platform::Colour table_colour(int i)
{
    const Bytes t = colour_table(4);
    return platform::rgb(t[3 * i], t[3 * i + 1], t[3 * i + 2]);
}

TEST_F(Pictures, DeviceBitmapIsTopDownThroughTheColours)
{
    auto image = decode_first();
    const codecs::Picture p = player::show_picture(decoder_, *image, "t.gif");
    ASSERT_TRUE(p.has_bitmap());
    EXPECT_TRUE(image->pixels.empty());
    const int want[2][3] = {{0, 1, 2}, {3, 2, 1}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(p.bitmap.at(x, y), table_colour(want[y][x]));
    ASSERT_TRUE(p.palette);
    EXPECT_FALSE(p.card_palette);
    EXPECT_EQ(p.palette->count, 4);
    EXPECT_EQ(*p.palette, decoder_.palettes().image);
}

TEST_F(Pictures, PaletteMarkerSwitchesToTheCardPaletteUntilReset)
{
    codecs::Palette card;
    card.count = 2;
    card.entries[1] = {9, 8, 7, 0};
    auto image = decode_first();
    decoder_.palettes().card = card;   // as a card's own header would leave it
    decoder_.use_card_palette();
    codecs::Picture p = player::show_picture(decoder_, *image, "t.gif");
    ASSERT_TRUE(p.palette);
    EXPECT_TRUE(p.card_palette);
    EXPECT_EQ(*p.palette, card);
    // The pixels keep their own colours.
    EXPECT_EQ(p.bitmap.at(1, 0), table_colour(1));

    decoder_.reset_palette_source();
    image = decode_first();
    p = player::show_picture(decoder_, *image, "t.gif");
    EXPECT_FALSE(p.card_palette);
    EXPECT_EQ(p.palette->count, 4);
}

TEST_F(Pictures, ShownWithoutPaletteMakesNone)
{
    auto image = decode_first();
    const codecs::Picture p = player::show_picture(decoder_, *image, "t.gif", {.without_palette = true});
    EXPECT_TRUE(p.has_bitmap());
    EXPECT_FALSE(p.palette);
    // The image record is still built, for a palette asked for later.
    EXPECT_EQ(decoder_.palettes().image.count, 4);
}

// 8-bit rows of every width against the four-at-a-time conversion and its
// tail, made fresh or in a bitmap given back, of the same size or not.
TEST(DeviceBitmaps, EightBitRowsOfEveryWidthInANewOrAGivenBackBitmap)
{
    codecs::ImageInfo image;
    for (int i = 0; i < 256; ++i)
        image.colours[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                                      static_cast<std::uint8_t>(i * 7), 0};
    const int rows = 3;
    for (int width = 1; width <= 9; ++width) {
        image.header = codecs::BitmapHeader{};
        image.header.width = width;
        image.header.height = rows;   // bottom-up
        ASSERT_TRUE(image.pixels.allocate(image.stride() * rows));
        const auto index = [&](int x, int y) { return static_cast<std::uint8_t>(x * 37 + y * 101 + width); };
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < width; ++x) image.pixels.data()[(rows - 1 - y) * image.stride() + x] = index(x, y);
        const platform::Surface given[] = {{}, platform::Surface(width, rows, 0xABCDEF),
                                           platform::Surface(width + 1, rows, 0xABCDEF)};
        for (const platform::Surface& reuse : given) {
            const platform::Surface s = codecs::make_device_bitmap(image, reuse);
            ASSERT_EQ(s.width(), width);
            ASSERT_EQ(s.height(), rows);
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < width; ++x) {
                    const codecs::ColourEntry& c = image.colours[index(x, y)];
                    EXPECT_EQ(s.at(x, y), platform::rgb(c.red, c.green, c.blue))
                        << width << " wide, at " << x << "," << y << ", given " << reuse.width();
                }
        }
    }
}

// A picture whose colours wait until it is drawn: drawn from its indices, or
// made into its bitmap, it shows exactly the bitmap made at once, rows either
// way up and of every width; only plain 8-bit pictures wait.
TEST(DeviceBitmaps, ColoursMadeWhenDrawnMatchTheBitmapMadeAtOnce)
{
    const auto make_image = [](int width, int height, unsigned bits) {
        codecs::ImageInfo image;
        for (int i = 0; i < 256; ++i)
            image.colours[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i * 3), static_cast<std::uint8_t>(i),
                                                          static_cast<std::uint8_t>(255 - i), 0};
        image.header.width = width;
        image.header.height = height;
        image.header.bit_count = static_cast<std::uint16_t>(bits);
        const std::size_t bytes = image.stride() * static_cast<std::size_t>(height < 0 ? -height : height);
        EXPECT_TRUE(image.pixels.allocate(bytes));
        for (std::size_t i = 0; i < bytes; ++i) image.pixels.data()[i] = static_cast<std::uint8_t>(i * 29 + width);
        return image;
    };
    for (const int height : {3, -3})
        for (int width = 1; width <= 9; ++width) {
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
            codecs::ImageInfo at_once = make_image(width, height, 8);
            const platform::Surface want = codecs::make_device_bitmap(at_once);
            codecs::ImageInfo image = make_image(width, height, 8);
            codecs::Palettes palettes;
            codecs::Picture waiting = codecs::show_image(image, palettes, {.colours_when_drawn = true},
                                                         platform::Surface(width, 3, 0x123456));
            ASSERT_TRUE(waiting.colours_pending());
            EXPECT_TRUE(image.pixels.empty());
            // Drawn into a larger surface: the picture's corner, the rest untouched.
            // The second draw through the same pairs uses their table, the first not.
            codecs::ColourPairs pairs;
            for (codecs::ColourPairs* through : {static_cast<codecs::ColourPairs*>(nullptr), &pairs, &pairs}) {
                platform::Surface target(width + 2, 5, 0xABCDEF);
                codecs::draw_colours(waiting, target, through);
                for (int y = 0; y < 5; ++y)
                    for (int x = 0; x < width + 2; ++x)
                        EXPECT_EQ(target.at(x, y), x < width && y < 3 ? want.at(x, y) : 0xABCDEFu) << x << "," << y;
            }
            // A copy shares the indices and makes its own colours.
            codecs::Picture copy = waiting;
            codecs::make_colours(waiting);
            EXPECT_FALSE(waiting.colours_pending());
            EXPECT_EQ(waiting.bitmap, want);
            codecs::make_colours(copy);
            EXPECT_EQ(copy.bitmap, want);
            // Into a smaller surface: the picture's top rows, as they are.
            codecs::ImageInfo again = make_image(width, height, 8);
            const codecs::Picture fresh = codecs::show_image(again, palettes, {.colours_when_drawn = true});
            ASSERT_TRUE(fresh.colours_pending());
            platform::Surface top_row(width, 1, 0);
            codecs::draw_colours(fresh, top_row);
            for (int x = 0; x < width; ++x) EXPECT_EQ(top_row.at(x, 0), want.at(x, 0)) << x;
        }
    codecs::ImageInfo four_bit = make_image(5, 2, 4);
    codecs::Palettes palettes;
    const codecs::Picture made = codecs::show_image(four_bit, palettes, {.colours_when_drawn = true});
    EXPECT_TRUE(made.has_bitmap());
    EXPECT_FALSE(made.colours_pending());
}

// The pair table comes the second time in a row the same colours are asked
// for, and always holds the colours asked for.
TEST(DeviceBitmaps, ColourPairsFollowTheColoursAskedFor)
{
    codecs::ColourTable first{}, second{};
    for (std::size_t i = 0; i < first.size(); ++i) {
        first[i] = platform::rgb(static_cast<unsigned>(i), 1, 2);
        second[i] = platform::rgb(3, static_cast<unsigned>(i), 4);
    }
    const auto pair_of = [](const codecs::ColourTable& colours, std::size_t lo, std::size_t hi) {
        return colours[lo] | std::uint64_t{colours[hi]} << 32;
    };
    codecs::ColourPairs pairs;
    EXPECT_EQ(pairs.table_for(first), nullptr);
    const std::uint64_t* table = pairs.table_for(first);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table[0x07FE], pair_of(first, 0xFE, 0x07));
    EXPECT_EQ(pairs.table_for(second), nullptr);
    table = pairs.table_for(second);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table[0x07FE], pair_of(second, 0xFE, 0x07));
    EXPECT_EQ(table[0xFF00], pair_of(second, 0x00, 0xFF));
}

TEST_F(Pictures, AnImageWithoutPixelsCannotBeDisplayed)
{
    codecs::ImageInfo image;
    image.header.width = 4;
    image.header.height = 4;
    platform::BoxRecorder boxes;
    EXPECT_FALSE(player::show_picture(decoder_, image, "PIC.GIF").has_bitmap());
    EXPECT_EQ(boxes.lines(), (std::vector<std::string>{"PIC.GIF: Display of above file failed."}));
    // The header promises more rows than the buffer holds.
    ASSERT_TRUE(image.pixels.allocate(8));
    EXPECT_TRUE(codecs::make_device_bitmap(image).empty());
}

} // namespace
