// BMP files: loading as a picture and as a card's palette file, the 16-bit
// row rule, capture of a surface and the BMP writer.

#include <gtest/gtest.h>

#include <memory>

#include "codecs/bmp_file.h"
#include "codecs/palette_file.h"
#include "codecs/picture.h"
#include "cardfile/palette_load.h"
#include "codecs/gif_decoder.h"
#include "player/decode_messages.h"
#include "gif_fixtures.h"
#include "platform/message_box.h"

using namespace codecs_test;

namespace {

// Shows a picture as the player does, with a decoder of its own.
codecs::Picture show(codecs::ImageInfo& image, std::string_view name)
{
    const auto decoder = std::make_unique<codecs::GifDecoder>();
    return player::show_picture(*decoder, image, name);
}


void put32(Bytes& b, std::uint32_t v)
{
    // Lowest byte first; the cast keeps just the low 8 bits of each shift. A height of -2 arrives
    // here as 0xFFFFFFFE and goes out as FE FF FF FF.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A BMP file: 14 + `header_size` header bytes (the 40 of the classic header,
// then 0xEE filler), `colours` entries (blue, green, red, 0 of colour i =
// (10 i, 20 i, 30 i) in red, green, blue) and the pixel bytes.
Bytes bmp(int width, int height, int bits, int colours, const Bytes& pixels, std::uint32_t compression = 0,
          std::uint32_t header_size = 40)
{
    Bytes info;
    put32(info, header_size);
    put32(info, static_cast<std::uint32_t>(width));
    put32(info, static_cast<std::uint32_t>(height));
    put16(info, 1);
    put16(info, static_cast<std::uint32_t>(bits));
    put32(info, compression);
    put32(info, static_cast<std::uint32_t>(pixels.size()));
    put32(info, 0);
    put32(info, 0);
    put32(info, static_cast<std::uint32_t>(colours));
    put32(info, 0);
    // The fields above come to exactly 40 bytes, so the classic size adds nothing here and a
    // longer header gets its filler at the end; a smaller size would cut fields off.
    info.resize(header_size, 0xEE);
    Bytes table;
    for (int i = 0; i < colours; ++i)
        table = table + Bytes{static_cast<std::uint8_t>(30 * i), static_cast<std::uint8_t>(20 * i),
                              static_cast<std::uint8_t>(10 * i), 0};
    // Where the pixels begin: for 16 colours 14 + 40 + 64 = 118, for 256 colours 14 + 40 + 1024 =
    // 1078.
    const std::uint32_t offset = static_cast<std::uint32_t>(14 + info.size() + table.size());
    Bytes file = {'B', 'M'};
    put32(file, offset + static_cast<std::uint32_t>(pixels.size()));
    put32(file, 0);
    put32(file, offset);
    return file + info + table + pixels;
}

// Wraps at 8 bits as the casts in bmp() do, so both agree for high indices: colour 15 is 150, 300
// - 256 = 44 and 450 - 256 = 194.
platform::Colour colour(int i) { return platform::rgb((10 * i) & 255, (20 * i) & 255, (30 * i) & 255); }

// 5 x 3, 4 bits: stride 4; rows bottom-up; pixel (x, y) has index (x + 5y) % 16.
Bytes four_bit_pixels()
{
    Bytes p(12, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const int v = (x + 5 * y) % 16;
            // Row 0 is stored last, and two pixels share a byte with the left one in the high
            // half. Pixel (2, 1) has index 7 and lands in byte 1 * 4 + 1 = 5 as 0x70; ORing lets
            // its neighbour (3, 1), index 8, complete it to 0x78.
            std::uint8_t& b = p[static_cast<std::size_t>((2 - y) * 4 + x / 2)];
            b |= static_cast<std::uint8_t>(x % 2 ? v : v << 4);
        }
    return p;
}

TEST(BmpFiles, FourBitPictureWithSixteenColours)
{
    TempDir dir;
    const std::string path = dir.write("four.bmp", bmp(5, 3, 4, 16, four_bit_pixels()));
    auto image = std::make_unique<codecs::ImageInfo>();
    ASSERT_EQ(codecs::load_bmp(path, *image), codecs::BmpResult::loaded);
    EXPECT_EQ(image->colour_count, 16);
    EXPECT_EQ(image->header.bit_count, 4);
    EXPECT_EQ(image->stride(), 4u);

    const codecs::Picture picture = show(*image, path);
    ASSERT_TRUE(picture.has_bitmap());
    // show() empties the loaded pixels, so a check on the raw bytes has to come before it; a
    // failed display empties them too.
    EXPECT_TRUE(image->pixels.empty());
    ASSERT_EQ(picture.bitmap.width(), 5);
    ASSERT_EQ(picture.bitmap.height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(picture.bitmap.at(x, y), colour((x + 5 * y) % 16)) << x << "," << y;
    ASSERT_TRUE(picture.palette);
    EXPECT_EQ(picture.palette->count, 16);
    EXPECT_EQ(picture.palette->entries[15], (codecs::PaletteEntry{150, 44, 194, 0}));
}

TEST(BmpFiles, FourBitPaletteFileKeepsTheRestOfTheTable)
{
    TempDir dir;
    const std::string path = dir.write("four.bmp", bmp(5, 3, 4, 16, four_bit_pixels()));
    codecs::GifDecoder t;
    // Filler that none of the sixteen colours contains, so bytes the loader leaves alone can be
    // told from those it wrote.
    t.global_colours().fill(0xEE);
    t.screen().bytes = {1, 2, 3, 4, 5, 6, 7};
    platform::BoxRecorder boxes;
    EXPECT_TRUE(cardfile::load_card_palette(t, path));
    // Fewer than 256 colours bring a message but not a failure: the call still returns true with
    // the 16 entries loaded.
    EXPECT_EQ(boxes.lines(), (std::vector<std::string>{path + ": Color table size must be 256."}));
    // Width 5 and height 3 go in low byte first, then the flags byte; the last two bytes keep the
    // 6 and 7 planted above.
    EXPECT_EQ(t.screen().bytes, (std::array<std::uint8_t, 7>{5, 0, 3, 0, 0xF7, 6, 7}));
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(t.global_colours()[3 * i], (10 * i) & 255);
        EXPECT_EQ(t.global_colours()[3 * i + 1], (20 * i) & 255);
        EXPECT_EQ(t.global_colours()[3 * i + 2], (30 * i) & 255);
    }
    EXPECT_EQ(t.global_colours()[48], 0xEE);
    EXPECT_EQ(t.global_colours()[767], 0xEE);
}

TEST(BmpFiles, EightBitPaletteFileAndGifPaletteFile)
{
    TempDir dir;
    platform::BoxRecorder boxes;
    codecs::GifDecoder t;
    EXPECT_TRUE(cardfile::load_card_palette(t, dir.write("p.bmp", bmp(4, 1, 8, 256, Bytes(4, 9)))));
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(t.global_colours()[3 * 200 + 2], (30 * 200) & 255);

    const Bytes gif = gif_head(64, 48, 256) + Bytes{0x3B};
    EXPECT_TRUE(cardfile::load_card_palette(t, dir.write("p.gif", gif)));
    EXPECT_EQ(t.screen().bytes, (std::array<std::uint8_t, 7>{64, 0, 48, 0, 0xF7, 0, 0}));
    // The colour table begins at 13, after 6 bytes of signature and 7 of screen, and ends before
    // the trailer 0x3B.
    EXPECT_TRUE(std::equal(gif.begin() + 13, gif.end() - 1, t.global_colours().begin()));
    EXPECT_TRUE(boxes.boxes().empty());
    // A missing file, unlike a short colour table, returns false. The recorder was empty just
    // above, so the one message belongs to this call.
    EXPECT_FALSE(cardfile::load_card_palette(t, dir.path("missing.gif")));
    EXPECT_EQ(boxes.lines(), (std::vector<std::string>{"GIF Loader: Unable to open error in : " + dir.path("missing.gif")}));
}

TEST(BmpFiles, TwentyFourBitsHaveNoPaletteEntries)
{
    TempDir dir;
    // 2 x 2: rows of 6 bytes padded to 8, bottom row first.
    const Bytes pixels = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    const std::string path = dir.write("t.bmp", bmp(2, 2, 24, 0, pixels));
    auto image = std::make_unique<codecs::ImageInfo>();
    ASSERT_EQ(codecs::load_bmp(path, *image), codecs::BmpResult::loaded);
    EXPECT_EQ(image->colour_count, 0);
    const codecs::Picture picture = show(*image, path);
    ASSERT_TRUE(picture.has_bitmap());
    // A direct-colour picture still carries a palette object, just with no entries; code that
    // reads it must go by the count.
    EXPECT_EQ(picture.palette->count, 0);
    // The second stored row is the top one, so (0, 0) comes from bytes 7, 8, 9 as blue, green,
    // red; (1, 1) takes 4, 5, 6 of the first.
    EXPECT_EQ(picture.bitmap.at(0, 0), platform::rgb(9, 8, 7));
    EXPECT_EQ(picture.bitmap.at(1, 1), platform::rgb(6, 5, 4));
}

TEST(BmpFiles, UnreadableFilesEndQuietly)
{
    TempDir dir;
    struct Case { const char* name; Bytes file; codecs::BmpResult result; };
    Bytes wide_ok = bmp(4092, 1, 8, 256, Bytes(4092, 1));
    // The widest row is a matter of bits: 4092 * 8 and 1364 * 24 are both 32736, and adding 31 to
    // round up to 32 bits gives 32767, the most a signed 16-bit number holds. One pixel more goes
    // over it. Those two wider files carry full 4096-byte rows, so they cannot fail for missing
    // data. The cases with rows past the end are just short: 72 bytes of 80, and 7 of 8.
    const Case cases[] = {
        {"short header", Bytes(30, 0), codecs::BmpResult::unreadable},
        {"rows past the end", bmp(8, 10, 8, 256, Bytes(8 * 9, 1)), codecs::BmpResult::unreadable},
        {"8 bits x 4092 is the widest", wide_ok, codecs::BmpResult::loaded},
        {"8 bits x 4093 breaks 16-bit rows", bmp(4093, 1, 8, 256, Bytes(4096, 1)), codecs::BmpResult::unreadable},
        {"24 bits x 1364", bmp(1364, 1, 24, 0, Bytes(4092, 1)), codecs::BmpResult::loaded},
        {"24 bits x 1365", bmp(1365, 1, 24, 0, Bytes(4096, 1)), codecs::BmpResult::unreadable},
        {"top-down rows past the end", bmp(4, -2, 8, 256, Bytes(7, 1)), codecs::BmpResult::unreadable},
        {"run-length codes without a byte", bmp(4, 2, 8, 256, {}, 1), codecs::BmpResult::unreadable},
    };
    platform::BoxRecorder boxes;
    for (const Case& c : cases) {
        auto image = std::make_unique<codecs::ImageInfo>();
        EXPECT_EQ(codecs::load_bmp(dir.write("t.bmp", c.file), *image), c.result) << c.name;
    }
    auto image = std::make_unique<codecs::ImageInfo>();
    EXPECT_EQ(codecs::load_bmp(dir.path("missing.bmp"), *image), codecs::BmpResult::unreadable);
    // load_bmp tells of failure by its result alone, without a box, for the bad files as for the
    // missing one.
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(BmpFiles, NamesEndingInBmp)
{
    EXPECT_TRUE(codecs::is_bmp_name("A.BMP"));
    EXPECT_TRUE(codecs::is_bmp_name("dir/pic.bMp"));
    // The last three letters decide, in either case, and no dot is required. A name shorter than
    // three, such as "mp" below, is no match.
    EXPECT_TRUE(codecs::is_bmp_name("xbmp"));
    EXPECT_FALSE(codecs::is_bmp_name("a.gif"));
    EXPECT_FALSE(codecs::is_bmp_name("mp"));
}

TEST(BmpFiles, CaptureOfAOnePixelWideBitmapAndItsFile)
{
    platform::Surface s(1, 5);
    for (int y = 0; y < 5; ++y) s.set(0, y, platform::rgb(10 + y, 20 + y, 30 + y));
    codecs::CapturedImage c;
    ASSERT_EQ(codecs::capture_bitmap(s, c), codecs::CaptureResult::captured);
    EXPECT_EQ(c.stride, 4u);
    // One pixel takes 3 bytes, padded to a 4-byte row; five rows make 20. The header's own image
    // size stays 0, so the byte count has to be taken from here.
    EXPECT_EQ(c.image_bytes, 20u);
    EXPECT_EQ(c.header, (codecs::BitmapHeader{40, 1, 5, 1, 24, 0, 0, 0, 0, 0, 0}));
    // Bottom-up, blue-green-red.
    EXPECT_EQ(Bytes(c.pixels.data(), c.pixels.data() + 4), (Bytes{34, 24, 14, 0}));

    TempDir dir;
    ASSERT_TRUE(codecs::write_bmp_file(dir.path("c.bmp"), c));
    const Bytes file = read_bytes(dir.path("c.bmp"));
    ASSERT_EQ(file.size(), 54u + 4 * 5);
    // The size field holds 54 + 20 = 74, and the pixel offset is 14 + 40 = 54.
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 14), (Bytes{'B', 'M', 74, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0}));
    EXPECT_EQ(file[14], 40);
    EXPECT_EQ(file[28], 24);

    // Read back, the file shows the same picture.
    auto image = std::make_unique<codecs::ImageInfo>();
    ASSERT_EQ(codecs::load_bmp(dir.path("c.bmp"), *image), codecs::BmpResult::loaded);
    EXPECT_EQ(codecs::make_device_bitmap(*image), s);
}

TEST(BmpFiles, CaptureOfNothingGetsNoBits)
{
    platform::BoxRecorder boxes;
    codecs::CapturedImage c;
    EXPECT_FALSE(player::capture_picture(platform::Surface{}, c));
    EXPECT_TRUE(c.pixels.empty());
    EXPECT_EQ(boxes.lines(), (std::vector<std::string>{"Vorlin: Unable to get image bits"}));
}

TEST(BmpFiles, EveryDepthShowsTheSamePicture)
{
    // Two pixels: colour 1 then colour 2 (indexed), or the same colours direct.
    TempDir dir;
    const platform::Colour a = colour(1), b = colour(2);
    struct Case { int bits; int colours; Bytes row; };
    // Rows are padded to 4 bytes, and direct colours are blue, green, red: 30, 20, 10 is colour 1.
    // The fourth byte of a 32-bit pixel is not part of the colour.
    const Case cases[] = {
        {1, 2, {0x40, 0, 0, 0}},   // indices 0, 1: colours 0 and 1
        {4, 16, {0x12, 0, 0, 0}},
        {8, 256, {1, 2, 0, 0}},
        {24, 0, {30, 20, 10, 60, 40, 20, 0, 0}},
        {32, 0, {30, 20, 10, 0, 60, 40, 20, 0}},
    };
    for (const Case& c : cases) {
        auto image = std::make_unique<codecs::ImageInfo>();
        ASSERT_EQ(codecs::load_bmp(dir.write("t.bmp", bmp(2, 1, c.bits, c.colours, c.row)), *image),
                  codecs::BmpResult::loaded);
        const platform::Surface s = codecs::make_device_bitmap(*image);
        ASSERT_EQ(s.width(), 2) << c.bits;
        // One bit can only name entries 0 and 1, so this case shows colours 0 and 1 where the
        // others show 1 and 2.
        if (c.bits == 1) {
            EXPECT_EQ(s.at(0, 0), colour(0));
            EXPECT_EQ(s.at(1, 0), a);
        } else {
            EXPECT_EQ(s.at(0, 0), a) << c.bits;
            EXPECT_EQ(s.at(1, 0), b) << c.bits;
        }
    }
}

// A file's picture, as the display makes it.
platform::Surface shown(const TempDir& dir, const Bytes& file)
{
    auto image = std::make_unique<codecs::ImageInfo>();
    // EXPECT rather than ASSERT, since a fatal assertion returns no value and this function must
    // return a surface.
    EXPECT_EQ(codecs::load_bmp(dir.write("t.bmp", file), *image), codecs::BmpResult::loaded);
    return codecs::make_device_bitmap(*image);
}

// 3 x 2 of colours 1 2 3 (top row) and 4 5 6, in every form.
platform::Surface one_to_six()
{
    platform::Surface s(3, 2);
    for (int i = 0; i < 6; ++i) s.set(i % 3, i / 3, colour(i + 1));
    return s;
}

TEST(BmpFiles, RowsStoredTopDownOrRunLengthCodedShowTheSamePicture)
{
    TempDir dir;
    struct Case { const char* name; Bytes file; };
    // All but the top-down file store 4 5 6 first. The uncompressed rows are padded to 4 bytes,
    // while an absolute run is padded to an even count: three RLE8 indices need a pad byte, three
    // RLE4 indices fill two bytes and need none.
    const Case cases[] = {
        {"bottom-up rows", bmp(3, 2, 8, 256, {4, 5, 6, 0, 1, 2, 3, 0})},
        {"top-down rows", bmp(3, -2, 8, 256, {1, 2, 3, 0, 4, 5, 6, 0})},
        {"RLE8", bmp(3, 2, 8, 256,
                     {0, 3, 4, 5, 6, 0,   // absolute 4 5 6, pad
                      0, 0,               // end of row
                      1, 1, 1, 2, 1, 3,   // three runs of one pixel: 1, 2, 3
                      0, 1},              // end of bitmap
                     1)},
        {"RLE4", bmp(3, 2, 4, 16,
                     {2, 0x45, 1, 0x60,      // runs: 4 5, then 6
                      0, 0,                  // end of row
                      0, 3, 0x12, 0x30,      // absolute 1 2 3
                      0, 1},
                     2)},
        {"RLE8 after a 124-byte header", bmp(3, 2, 8, 256, {1, 4, 1, 5, 1, 6, 0, 0, 1, 1, 1, 2, 1, 3, 0, 1}, 1, 124)},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(dir, c.file), one_to_six()) << c.name;
}

TEST(BmpFiles, ColoursFollowALongerHeader)
{
    TempDir dir;
    // The table starts at 14 + size. A loader that took it from a fixed 54 would read the 0xEE
    // filler as colours: with a 52-byte header that is 12 bytes, a shift of three entries.
    for (const std::uint32_t size : {52u, 108u, 124u}) {
        auto image = std::make_unique<codecs::ImageInfo>();
        ASSERT_EQ(codecs::load_bmp(dir.write("t.bmp", bmp(3, 2, 8, 256, {4, 5, 6, 0, 1, 2, 3, 0}, 0, size)), *image),
                  codecs::BmpResult::loaded);
        EXPECT_EQ(image->header.size, size);
        EXPECT_EQ(image->colours[255], (codecs::ColourEntry{static_cast<std::uint8_t>(30 * 255),
                                                             static_cast<std::uint8_t>(20 * 255),
                                                             static_cast<std::uint8_t>(10 * 255), 0}))
            << size;
        EXPECT_EQ(codecs::make_device_bitmap(*image), one_to_six()) << size;
    }
}

TEST(BmpFiles, ADamagedRunLengthStreamShowsWhatItDrew)
{
    TempDir dir;
    platform::BoxRecorder boxes;
    // The bottom row, then the codes break off in an absolute run.
    const Bytes rle = bmp(3, 2, 8, 256, {1, 4, 2, 5, 0, 0, 0, 3, 1}, 1);
    auto image = std::make_unique<codecs::ImageInfo>();
    ASSERT_EQ(codecs::load_bmp(dir.write("cut.bmp", rle), *image), codecs::BmpResult::loaded);
    const codecs::Picture p = show(*image, "cut.bmp");
    ASSERT_TRUE(p.has_bitmap());
    EXPECT_TRUE(boxes.boxes().empty());
    // The top row keeps the single pixel that was there; the two that were not drawn show index 0.
    // The damage brings no box and no failure.
    const platform::Colour want[2][3] = {{colour(1), colour(0), colour(0)}, {colour(4), colour(5), colour(5)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(p.bitmap.at(x, y), want[y][x]) << x << "," << y;
}

TEST(BmpFiles, WhatTheDisplayCannotShowSaysSo)
{
    TempDir dir;
    struct Case { const char* name; Bytes file; };
    // A well-formed stream for 3 x 2 pixels, two runs of three with an end of row between, so a
    // refusal is due to the mix of compression, depth and row order and not to the codes.
    const Bytes codes = {3, 1, 0, 0, 3, 1, 0, 1};
    const Case cases[] = {
        {"bit fields", bmp(2, 1, 32, 0, Bytes(8, 1), 3)},
        {"JPEG", bmp(2, 1, 24, 0, Bytes(8, 1), 4)},
        {"RLE8 of 4 bits", bmp(3, 2, 4, 16, codes, 1)},
        {"RLE4 of 8 bits", bmp(3, 2, 8, 256, codes, 2)},
        {"RLE8 top-down", bmp(3, -2, 8, 256, codes, 1)},
    };
    for (const Case& c : cases) {
        auto image = std::make_unique<codecs::ImageInfo>();
        const std::string path = dir.write("no.bmp", c.file);
        // These files load; it is the display that refuses them, so a loaded result is no promise
        // of a picture.
        ASSERT_EQ(codecs::load_bmp(path, *image), codecs::BmpResult::loaded) << c.name;
        platform::BoxRecorder boxes;
        const codecs::Picture p = show(*image, path);
        EXPECT_FALSE(p.has_bitmap()) << c.name;
        EXPECT_FALSE(p.palette) << c.name;
        EXPECT_TRUE(image->pixels.empty()) << c.name;
        EXPECT_EQ(boxes.lines(), (std::vector<std::string>{path + ": Display of above file failed."})) << c.name;
    }
}

} // namespace
