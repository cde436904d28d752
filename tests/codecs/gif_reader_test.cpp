// The container: header, screen descriptor, colour tables, extensions and
// image descriptors, and every "GIF Loader" error.

#include <gtest/gtest.h>

#include <memory>

#include "codecs/gif_reader.h"
#include "codecs/gif_decoder.h"
#include "player/decode_messages.h"
#include "gif_fixtures.h"
#include "program_tables_fixture.h"
#include "platform/message_box.h"

using namespace codecs_test;
using codecs::DecodeStatus;
using codecs::StartResult;

namespace {

const Bytes two_by_two = lzw_encode({0, 1, 2, 3}, 2);

// The cuts below rely on this layout: bytes 0 to 12 are signature and screen descriptor, 13 to 24
// the table of 4 colours, 25 the image separator, 26 to 34 the rest of the descriptor, and 35 the
// root code size.
Bytes simple_gif()
{
    return gif_head(2, 2, 4) + image_block(0, 0, 2, 2, 0, false, 2, sub_blocks(two_by_two)) + Bytes{0x3B};
}

// One broken file and the label its message must start with. `name` also becomes part of the
// test's name, so it has to be unique and made of letters, digits and underscores.
struct ErrorCase {
    const char* name;
    Bytes file;
    const char* label;   // nullptr: no message
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the object's
// raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class LoaderErrors : public test_support::ProgramTablesTestWithParam<ErrorCase> {};

TEST_P(LoaderErrors, ShowTheLabelWithTheFileName)
{
    const ErrorCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.write("t.gif", c.file);
    platform::BoxRecorder boxes;
    const DecodedFile f = decode_gif_file(path);
    EXPECT_TRUE(f.images.empty());
    if (!c.label) {
        EXPECT_TRUE(boxes.boxes().empty());
        return;
    }
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, std::string(c.label) + " error in : " + path);
    EXPECT_EQ(boxes.boxes()[0].caption, "GIF Loader");
    EXPECT_EQ(boxes.boxes()[0].style, platform::box::ok | platform::box::icon_exclamation);
}

// `n` must not exceed the size, or resize would add zero bytes instead of cutting.
Bytes cut(Bytes b, std::size_t n)
{
    b.resize(n);
    return b;
}

// The data stay coded for root size 2 whatever `root` says. That is enough here, because 0 and 9
// must be refused on the size byte alone.
Bytes with_root(int root)
{
    return gif_head(2, 2, 4) + image_block(0, 0, 2, 2, 0, false, root, sub_blocks(two_by_two)) + Bytes{0x3B};
}

// Each cut stops one byte short of a complete part: 12 of the 13 head bytes, 11 of the 12 table
// bytes, and the separator with 8 of the 9 bytes after it. The local table case has no global
// table, so 10 descriptor bytes and 11 table bytes follow the head directly. 13 + 12 + 10 ends
// right after the descriptor, where the root code size would come.
INSTANTIATE_TEST_SUITE_P(
    Container, LoaderErrors,
    ::testing::Values(ErrorCase{"empty_file", {}, "Header length"},
                      ErrorCase{"five_bytes", Bytes{'G', 'I', 'F', '8', '9'}, "Header length"},
                      ErrorCase{"short_descriptor", cut(simple_gif(), 12), "Screen descriptor length"},
                      ErrorCase{"short_global_table", cut(simple_gif(), 13 + 11), "Global color table length"},
                      ErrorCase{"short_image_descriptor", cut(simple_gif(), 13 + 12 + 1 + 8),
                                "Image descriptor length"},
                      ErrorCase{"short_local_table",
                                gif_head(2, 2, 0) + cut(image_block(0, 0, 2, 2, 4, false, 2, {}), 10 + 11),
                                "Local color table length"},
                      ErrorCase{"no_root_code_size", cut(simple_gif(), 13 + 12 + 10), "Root code size"},
                      ErrorCase{"root_code_size_0", with_root(0), "Root code size"},
                      ErrorCase{"root_code_size_9", with_root(9), "Root code size"},
                      ErrorCase{"not_a_gif_without_marker", Bytes(40, 'x'), nullptr}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

TEST(GifReader, ReadsHeaderDescriptorAndTablesIntoTheSharedRecords)
{
    TempDir dir;
    Bytes head = gif_head(300, 200, 8);
    head[11] = 5;   // background index
    head[12] = 49;  // aspect
    const std::string path = dir.write("t.gif", head + Bytes{0x3B});
    platform::File file = platform::File::open_read(path);
    auto image = std::make_unique<codecs::ImageInfo>();
    const auto decoder = std::make_unique<codecs::GifDecoder>();
    ASSERT_EQ(decoder->read_stream_start(file, *image).result, StartResult::ready);
    EXPECT_EQ(file.tell(), 13 + 24);

    const codecs::GifDecoder& t = *decoder;
    // The width 300 is stored low byte first as 44, 1 (44 + 256), and 0xF2 is 0xF0 with the size 2
    // that stands for 8 colours.
    EXPECT_EQ(t.screen().bytes, (std::array<std::uint8_t, 7>{44, 1, 200, 0, 0xF2, 5, 49}));
    EXPECT_EQ(t.global_count(), 8);
    const Bytes table = colour_table(8);
    EXPECT_TRUE(std::equal(table.begin(), table.end(), t.global_colours().begin()));
    EXPECT_EQ(t.palettes().card.version, 0x300);
    EXPECT_EQ(t.palettes().card.count, 8);
    // The same colour 3, (3, 252, 21), is held in two orders: the palette entry starts with red,
    // the picture's colour entry with blue.
    EXPECT_EQ(t.palettes().card.entries[3], (codecs::PaletteEntry{table[9], table[10], table[11], 0}));
    EXPECT_EQ(image->colours[3], (codecs::ColourEntry{table[11], table[10], table[9], 0}));
    EXPECT_EQ(image->header.colours_used, 8u);
}

TEST(GifReader, ANonGifIsLeftWhereItWasForTheMarkerSearch)
{
    TempDir dir;
    const Bytes prefix = {'M', 'Z', 1, 2, 3, 4, 5, 6, '#', 0};
    const std::string path = dir.write("card.exe", prefix + simple_gif());
    platform::File file = platform::File::open_read(path);
    std::string_view error;
    // When no GIF is found the position must be put back, because the marker search starts from
    // wherever the file stands.
    EXPECT_EQ(codecs::read_header(file, false, error), codecs::HeaderResult::not_gif);
    EXPECT_EQ(file.tell(), 0);

    // A search that finds the '#' 0 pair puts the card right after it.
    std::int64_t searched_from = -1;
    // Notes where it was called from and leaves the file at byte 10, just past the prefix.
    // Returning true says that a card was found there.
    auto search = [&](platform::File& f) {
        searched_from = f.tell();
        f.seek(static_cast<std::int64_t>(prefix.size()));
        return true;
    };
    auto image = std::make_unique<codecs::ImageInfo>();
    const auto decoder = std::make_unique<codecs::GifDecoder>();
    platform::BoxRecorder boxes;
    EXPECT_EQ(player::read_stream_start(*decoder, file, path, *image, search), StartResult::ready_after_marker);
    EXPECT_EQ(searched_from, 0);
    EXPECT_EQ(file.tell(), static_cast<std::int64_t>(prefix.size() + 13 + 12));

    // The read above left the file at byte 35, so it is rewound. A search that finds nothing is no
    // error: the result is no_card and no box appears.
    file.seek(0);
    EXPECT_EQ(player::read_stream_start(*decoder, file, path, *image, [](platform::File&) { return false; }),
              StartResult::no_card);
    EXPECT_TRUE(boxes.boxes().empty());

    // After the marker a header that is not "GIF" is a format error.
    file.seek(0);
    // This search claims success but leaves the file at the 'Z' of the prefix, so the header read
    // after it fails and is reported.
    EXPECT_EQ(player::read_stream_start(*decoder, file, path, *image, [](platform::File& f) { return f.seek(1); }),
              StartResult::failed);
    EXPECT_EQ(boxes.lines(), (std::vector<std::string>{"GIF Loader: File format error in : " + path}));
}

TEST(GifReader, Gif87aAndSkippedExtensionsDecodeAlike)
{
    const Bytes pixels = {0, 1, 2, 3};
    const Bytes image = image_block(0, 0, 2, 2, 0, false, 2, sub_blocks(two_by_two));
    // The extensions differ in shape: the comment is a chain of two data blocks, while plain text
    // and the application block open with a fixed part of 12 and 11 bytes. All can be skipped by
    // their length bytes up to the closing 0.
    const Bytes comment = {0x21, 0xFE, 3, 'a', 'b', 'c', 2, 'd', 'e', 0};
    const Bytes plain_text = Bytes{0x21, 0x01, 12} + Bytes(12, 0) + Bytes{2, 'h', 'i', 0};
    const Bytes app = Bytes{0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
    const Bytes control = {0x21, 0xF9, 4, 0, 10, 0, 0, 0};
    TempDir dir;
    platform::BoxRecorder boxes;
    for (const Bytes& file : {gif_head(2, 2, 4, "GIF87a") + image + Bytes{0x3B},
                              gif_head(2, 2, 4) + comment + plain_text + app + control + image + Bytes{0x3B}}) {
        const DecodedFile f = decode_gif_file(dir.write("t.gif", file));
        ASSERT_EQ(f.images.size(), 1u);
        EXPECT_EQ(f.images[0].rows, pixels);
        // Ending at the file size shows that skipping used up exactly the extension bytes and that
        // the walk stopped on the trailer.
        EXPECT_EQ(f.end_position, static_cast<std::int64_t>(file.size()));
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(GifReader, AnImageWithoutLocalTableUsesTheGlobalOneAgain)
{
    TempDir dir;
    const Bytes data = sub_blocks(two_by_two);
    // The order matters: the image with the local table comes first, so the 8 colours it leaves in
    // the shared ImageInfo have to be replaced by the global 4.
    const DecodedFile f = decode_gif_file(dir.write(
        "t.gif", gif_head(4, 4, 4) + image_block(0, 0, 2, 2, 8, false, 3, data, 40) +
                     image_block(2, 1, 2, 2, 0, false, 2, data) + Bytes{0x3B}));
    ASSERT_EQ(f.images.size(), 2u);
    const Bytes local = colour_table(8, 40), global = colour_table(4);
    auto rgb = [](const Bytes& t, int i) {
        return static_cast<std::uint32_t>(t[3 * i] << 16 | t[3 * i + 1] << 8 | t[3 * i + 2]);
    };
    ASSERT_EQ(f.images[0].colours.size(), 8u);
    EXPECT_EQ(f.images[0].colours[5], rgb(local, 5));
    ASSERT_EQ(f.images[1].colours.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.images[1].colours[i], rgb(global, i));
    EXPECT_EQ(f.images[1].left, 2u);
    EXPECT_EQ(f.images[1].top, 1u);
}

TEST(GifReader, TwoDecodersKeepTheirOwnTablesAndPalettes)
{
    // Two streams read side by side: each image takes the global colours
    // and code table of its own decoder, and a palette marker on one leaves
    // the other showing its own colours.
    TempDir dir;
    const Bytes first_pixels = {0, 1, 2, 3, 3, 2, 1, 0, 0, 1, 2, 3};
    const Bytes second_pixels(12, 5);
    const std::string first = dir.write(
        "a.gif", gif_head(4, 3, 4) + image_block(0, 0, 4, 3, 0, false, 2, sub_blocks(lzw_encode(first_pixels, 2))));
    Bytes second_head = gif_head(4, 3, 8);
    // Overwrites the global table, bytes 13 to 36, with values falling from 187 to 164, so that
    // the two files have different colours at the same index.
    for (std::size_t i = 13; i < 13 + 24; ++i) second_head[i] = static_cast<std::uint8_t>(200 - i);
    const std::string second = dir.write(
        "b.gif", second_head + image_block(0, 0, 4, 3, 0, false, 3, sub_blocks(lzw_encode(second_pixels, 3))));

    codecs::GifDecoder a, b;
    auto image_a = std::make_unique<codecs::ImageInfo>(), image_b = std::make_unique<codecs::ImageInfo>();
    platform::File fa = platform::File::open_read(first), fb = platform::File::open_read(second);
    ASSERT_EQ(a.read_stream_start(fa, *image_a).result, StartResult::ready);
    ASSERT_EQ(b.read_stream_start(fb, *image_b).result, StartResult::ready);
    // Set on `b` alone and before either image is decoded, so a flag shared between decoders would
    // show up in `pa` below.
    b.use_card_palette();
    codecs::ImageDescriptor da, db;
    ASSERT_EQ(codecs::read_block_byte(fa), std::optional<std::uint8_t>(0x2C));
    ASSERT_EQ(codecs::read_block_byte(fb), std::optional<std::uint8_t>(0x2C));
    ASSERT_TRUE(codecs::read_image_descriptor(fa, da));
    ASSERT_TRUE(codecs::read_image_descriptor(fb, db));
    // `b` decodes first although `a` was opened first. If the decoders shared a colour or code
    // table, `a` would now work with what `b` left behind.
    ASSERT_EQ(b.decode_image(fb, db, *image_b).status, DecodeStatus::complete);
    ASSERT_EQ(a.decode_image(fa, da, *image_a).status, DecodeStatus::complete);

    EXPECT_EQ(top_down_rows(*image_a), first_pixels);
    EXPECT_EQ(top_down_rows(*image_b), second_pixels);
    EXPECT_EQ(image_a->colour_count, 4);
    EXPECT_EQ(image_b->colour_count, 8);
    const Bytes table = colour_table(4);
    EXPECT_EQ(image_a->colours[3], (codecs::ColourEntry{table[11], table[10], table[9], 0}));
    // Colour 3 starts 9 bytes into the table, at byte 22, so red is 200 - 22 = 178, green 177 and
    // blue 176; the entry lists blue first.
    EXPECT_EQ(image_b->colours[3], (codecs::ColourEntry{200 - 13 - 11, 200 - 13 - 10, 200 - 13 - 9, 0}));

    const codecs::Picture pa = a.show_image(*image_a);
    const codecs::Picture pb = b.show_image(*image_b);
    ASSERT_TRUE(pa.palette && pb.palette);
    EXPECT_FALSE(pa.card_palette);
    EXPECT_TRUE(pb.card_palette);
    EXPECT_EQ(pa.palette->count, 4);
    EXPECT_EQ(pb.palette->count, 8);
}

TEST(GifReader, ImageHeaderAndBottomUpBuffer)
{
    TempDir dir;
    // The width is no multiple of 4, so the rows need padding, and no pixel is 0, so padding or
    // spare rows can't pass for picture data.
    const Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};   // 5 x 3
    const std::string path = dir.write(
        "t.gif", gif_head(5, 3, 16) + image_block(7, 9, 5, 3, 0, false, 4, sub_blocks(lzw_encode(pixels, 4))));
    platform::File file = platform::File::open_read(path);
    auto image = std::make_unique<codecs::ImageInfo>();
    const auto decoder = std::make_unique<codecs::GifDecoder>();
    ASSERT_EQ(decoder->read_stream_start(file, *image).result, StartResult::ready);
    ASSERT_EQ(codecs::read_block_byte(file), std::optional<std::uint8_t>(0x2C));
    codecs::ImageDescriptor d;
    ASSERT_TRUE(codecs::read_image_descriptor(file, d));
    ASSERT_EQ(decoder->decode_image(file, d, *image).status, DecodeStatus::complete);

    const codecs::BitmapHeader& h = image->header;
    EXPECT_EQ(h, (codecs::BitmapHeader{40, 5, 3, 1, 8, 0, 0, 0, 0, 16, 0}));
    EXPECT_EQ(image->stride(), 8u);
    // Five pixels round up to a stride of 8, and the buffer has 10 rows beyond the picture's 3,
    // which makes 104 bytes.
    EXPECT_EQ(image->pixels.size(), 8u * (3 + 10));
    EXPECT_EQ(image->left, 7);
    EXPECT_EQ(image->top, 9);
    // The first GIF row is the last buffer row.
    const std::uint8_t* p = image->pixels.data();
    EXPECT_EQ(Bytes(p + 16, p + 21), (Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(Bytes(p, p + 5), (Bytes{11, 12, 13, 14, 15}));
    EXPECT_EQ(Bytes(p + 24, p + 104), Bytes(80, 0));   // the spare rows stay zero
}

TEST(GifReader, GraphicControlAndSkipping)
{
    TempDir dir;
    // Bytes 0 to 5 are a graphic control body: size 4, flags, the delay low byte first, the index
    // and the end. Bytes 6 to 10 are one sub-block of 3 with its terminator, byte 11 is a lone
    // value, and the last two are a sub-block cut short.
    const std::string path = dir.write("t.bin", Bytes{4, 0x42, 0x34, 0x12, 7, 0, 3, 1, 2, 3, 0, 9, 2, 1});
    platform::File file = platform::File::open_read(path);
    const auto g = codecs::read_graphic_control(file);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->delay(), 0x1234u);
    EXPECT_EQ(g->transparent_index(), 7);
    EXPECT_TRUE(g->user_input());
    EXPECT_TRUE(g->show_again());
    EXPECT_FALSE(g->file_again());
    EXPECT_TRUE(codecs::skip_sub_blocks(file));
    EXPECT_EQ(file.tell(), 11);
    EXPECT_EQ(codecs::read_block_byte(file), std::optional<std::uint8_t>(9));
    EXPECT_FALSE(codecs::skip_sub_blocks(file));   // 2 bytes promised, 1 there
    // Nothing is left to read now: the control block fails, and the single byte comes back as
    // nullopt, which can't be mistaken for a stored 0.
    EXPECT_FALSE(codecs::read_graphic_control(file));
    EXPECT_EQ(codecs::read_block_byte(file), std::nullopt);
}

TEST(GifReader, ZeroSizedImagesTakeNoPixels)
{
    TempDir dir;
    platform::BoxRecorder boxes;
    // A 0 x 3 image with no pixels is fine; one pixel is too many.
    DecodedFile f = decode_gif_file(dir.write(
        "a.gif", gif_head(4, 4, 4) + image_block(0, 0, 0, 3, 0, false, 2, sub_blocks(lzw_encode({}, 2))) +
                     Bytes{0x3B}));
    ASSERT_EQ(f.images.size(), 1u);
    EXPECT_EQ(f.images[0].status, DecodeStatus::complete);
    f = decode_gif_file(dir.write(
        "b.gif", gif_head(4, 4, 4) + image_block(0, 0, 3, 0, 0, false, 2, sub_blocks(lzw_encode({1}, 2))) +
                     Bytes{0x3B}));
    ASSERT_EQ(f.images.size(), 1u);
    // Surplus pixels bring up a message, but the picture still counts and is kept in the list.
    EXPECT_EQ(f.images[0].status, DecodeStatus::oversized);
    EXPECT_EQ(boxes.lines(), (std::vector<std::string>{"4 GIF file error: Image larger than specified"}));
}

TEST(GifReader, TooLargeAPictureIsAnAllocationFailure)
{
    TempDir dir;
    platform::BoxRecorder boxes;
    // The stride would be 65536, and with the 10 spare rows the buffer needs 65536 * 65545 =
    // 4,295,557,120 bytes. That is more than 32 bits can hold: a size worked out in 32 bits would
    // wrap to 589,824 and seem easy to allocate.
    const DecodedFile f = decode_gif_file(dir.write(
        "t.gif", gif_head(4, 4, 4) + image_block(0, 0, 65535, 65535, 0, false, 2, sub_blocks(two_by_two))));
    EXPECT_TRUE(f.images.empty());
    EXPECT_EQ(boxes.lines(), (std::vector<std::string>{"GIF Reader: 1 Insufficient memory for image"}));
}

} // namespace
