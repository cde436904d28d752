// The code stream of one image: clear codes, table growth, the cases where a
// code is not yet in the table, sub-block boundaries and the messages of a
// broken stream. Root code size 2 unless said: clear 4, end 5, first width 3.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <random>

#include "codecs/lzw_decoder.h"
#include "gif_fixtures.h"
#include "program_tables_fixture.h"
#include "platform/message_box.h"

using namespace codecs_test;
using codecs::DecodeStatus;

namespace {

struct StreamCase {
    const char* name;
    unsigned width, height;
    std::vector<std::pair<unsigned, int>> codes;   // code, width
    std::vector<int> block_sizes;
    Bytes expected_rows;                           // top-down, width x height
    DecodeStatus status;
    std::vector<std::string> boxes;
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

Bytes codes_of(const std::vector<std::pair<unsigned, int>>& codes)
{
    CodeStream s;
    for (auto [c, w] : codes) s.put(c, w);
    return s.bytes();
}

class LzwStream : public test_support::ProgramTablesTestWithParam<StreamCase> {};

TEST_P(LzwStream, DecodesToRowsAndMessages)
{
    const StreamCase& c = GetParam();
    TempDir dir;
    const Bytes data = sub_blocks(codes_of(c.codes), c.block_sizes);
    const std::string path = dir.write("t.gif", gif_head(c.width, c.height, 4) +
                                                    image_block(0, 0, c.width, c.height, 0, false, 2, data) +
                                                    Bytes{0x3B});
    platform::BoxRecorder boxes;
    const DecodedFile f = decode_gif_file(path);
    ASSERT_EQ(f.images.size(), 1u);
    EXPECT_EQ(f.images[0].status, c.status);
    EXPECT_EQ(f.images[0].rows, c.expected_rows);
    EXPECT_EQ(boxes.lines(), c.boxes);
}

// Shorthands: a 3-bit code, a 4-bit code.
std::pair<unsigned, int> c3(unsigned c) { return {c, 3}; }
std::pair<unsigned, int> c4(unsigned c) { return {c, 4}; }

INSTANTIATE_TEST_SUITE_P(
    Codes, LzwStream,
    ::testing::Values(
        StreamCase{"leading_clear", 4, 1, {c3(4), c3(1), c3(2), c3(3), c4(0), c4(5)}, {255},
                   {1, 2, 3, 0}, DecodeStatus::complete, {}},
        StreamCase{"no_clear", 4, 1, {c3(1), c3(2), c3(3), c4(0), c4(5)}, {255},
                   {1, 2, 3, 0}, DecodeStatus::complete, {}},
        // After the second clear, 2 defines nothing; 3 defines 6 = "2 3".
        StreamCase{"first_code_after_clear_defines_nothing", 5, 1,
                   {c3(4), c3(1), c3(4), c3(2), c3(3), c3(6), c4(5)}, {255},
                   {1, 2, 3, 2, 3}, DecodeStatus::complete, {}},
        // 6 is the code about to be defined: "1" plus its own first byte.
        StreamCase{"kwkwk", 3, 1, {c3(4), c3(1), c3(6), c3(5)}, {255}, {1, 1, 1},
                   DecodeStatus::complete, {}},
        // Entry 7 is defined by the third code, so the fourth is read with 4 bits.
        StreamCase{"width_grows_after_entry_7", 5, 1, {c3(4), c3(1), c3(2), c3(3), c4(6), c4(5)}, {255},
                   {1, 2, 3, 1, 2}, DecodeStatus::complete, {}},
        // Codes of 3 bits cut into one-byte sub-blocks: every code straddles.
        StreamCase{"codes_straddle_sub_blocks", 10, 1,
                   {c3(4), c3(3), c3(2), c3(1), c4(0), c4(6), c4(7), c4(8), c4(5)}, {1},
                   {3, 2, 1, 0, 3, 2, 2, 1, 1, 0}, DecodeStatus::complete, {}},
        StreamCase{"more_pixels_than_the_picture", 2, 2,
                   {c3(4), c3(1), c3(2), c3(4), c3(3), c3(0), c3(4), c3(1), c3(2), c3(5)}, {255},
                   {1, 2, 3, 0}, DecodeStatus::oversized, {"4 GIF file error: Image larger than specified"}},
        StreamCase{"one_pixel_wide", 1, 3, {c3(4), c3(1), c3(2), c3(3), c4(5)}, {255}, {1, 2, 3},
                   DecodeStatus::complete, {}},
        // Cancel (the recorder's answer) stops at once.
        StreamCase{"code_beyond_next", 3, 1, {c3(4), c3(1), c3(7), c3(2), c3(5)}, {255}, {1, 0, 0},
                   DecodeStatus::cancelled, {"6 GIF File Error: code=7, top=5, don't know what to do"}},
        // Right after a clear 6 names no string; the code after it is reported.
        StreamCase{"next_code_right_after_clear", 3, 1, {c3(4), c3(6), c3(1), c3(5)}, {255}, {1, 0, 0},
                   DecodeStatus::invalid_code,
                   {"Invalid code in GIF file: pfx=6, top=5, max=7, nxbit=9, nxbyte=1"}},
        // A stream that stops mid-row leaves the rest of the row zero.
        StreamCase{"stopping_mid_row_leaves_zeros", 20, 1, {c3(4), c3(1), c3(2), c3(3), c4(6)}, {255},
                   {1, 2, 3, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, DecodeStatus::data_ended,
                   {"unexpected end of block: rlen=1, len=0"}},
        // Past the data the stream reads as zero bits: the padding gives a 0.
        StreamCase{"no_end_code", 5, 1, {c3(4), c3(1), c3(2), c3(3)}, {255}, {1, 2, 3, 0, 0},
                   DecodeStatus::data_ended, {"unexpected end of block: rlen=1, len=0"}}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

Bytes random_pixels(std::size_t n, unsigned colours, unsigned seed)
{
    std::mt19937 rng(seed);
    Bytes p(n);
    for (auto& b : p) b = static_cast<std::uint8_t>(rng() % colours);
    return p;
}

Bytes decode_single(const Bytes& gif, DecodeStatus expected = DecodeStatus::complete)
{
    TempDir dir;
    const DecodedFile f = decode_gif_file(dir.write("t.gif", gif));
    EXPECT_EQ(f.images.size(), 1u);
    if (f.images.empty()) return {};
    EXPECT_EQ(f.images[0].status, expected);
    return f.images[0].rows;
}

TEST(LzwDecoder, OddSubBlockSizesDecodeLikeFullOnes)
{
    const Bytes pixels = random_pixels(97 * 31, 16, 3);
    const Bytes codes = lzw_encode(pixels, 4);
    for (std::vector<int> sizes : {std::vector<int>{255}, {1}, {2}, {3}, {1, 2, 3, 254}, {7, 1}}) {
        platform::BoxRecorder boxes;
        EXPECT_EQ(decode_single(gif_head(97, 31, 16) + image_block(0, 0, 97, 31, 0, false, 4,
                                                                    sub_blocks(codes, sizes)) + Bytes{0x3B}),
                  pixels)
            << "first size " << sizes[0];
        EXPECT_TRUE(boxes.boxes().empty());
    }
}

// A stream that fills the table and keeps using it, without a clear code.
// `late_codes` counts the codes above 4000 sent once the table was full.
Bytes encode_without_clearing(const Bytes& pixels, int& late_codes)
{
    late_codes = 0;
    CodeStream s;
    std::map<std::pair<unsigned, unsigned>, unsigned> table;
    int width = 9;
    unsigned next = 258;
    s.put(256, 9);
    unsigned cur = pixels[0];
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        auto it = table.find({cur, pixels[i]});
        if (it != table.end()) {
            cur = it->second;
            continue;
        }
        s.put(cur, width);
        if (next < 4096) {
            table[{cur, pixels[i]}] = next++;
            if (next - 1 == (1u << width) && width < 12) ++width;
        } else if (cur > 4000) {
            ++late_codes;
        }
        cur = pixels[i];
    }
    s.put(cur, width);
    s.put(257, width);
    return s.bytes();
}

TEST(LzwDecoder, FullTableKeepsDecodingAt12BitsWithoutClear)
{
    // Few colours so that the late codes name long strings of the full table.
    Bytes pixels = random_pixels(40000, 3, 5);
    for (std::size_t i = 30000; i < 40000; ++i) pixels[i] = pixels[i - 30000];
    int late_codes = 0;
    const Bytes data = sub_blocks(encode_without_clearing(pixels, late_codes));
    ASSERT_GT(late_codes, 20) << "the stream should use the last entries of the full table";
    platform::BoxRecorder boxes;
    EXPECT_EQ(decode_single(gif_head(200, 200, 256) + image_block(0, 0, 200, 200, 0, false, 8, data) + Bytes{0x3B}),
              pixels);
    EXPECT_TRUE(boxes.boxes().empty());
}

// Four codes widen the table to 4 bits (entries 6 to 8), then the bad code
// 12 comes while the table is far from its next width, and a long run of
// root codes follows in the same sub-block.
std::vector<std::pair<unsigned, int>> following_codes()
{
    std::vector<std::pair<unsigned, int>> codes{c3(4), c3(1), c3(2), c3(3), c4(0), c4(12), c4(1)};
    for (int i = 0; i < 100; ++i) codes.push_back(c4(static_cast<unsigned>(i % 4)));
    codes.push_back(c4(5));
    return codes;
}

Bytes pixels_then_zeros(Bytes first, std::size_t width)
{
    first.resize(width, 0);
    return first;
}

TEST(LzwDecoder, OkOnABadCodeGoesOnAsForTheNextCodeThenReportsIt)
{
    // A code beyond the next one, answered OK, defines the next entry and
    // emits it, as for the code about to be defined; the next code then has
    // the bad code as its prefix, which names no string, and decoding stops.
    struct Case {
        const char* name;
        unsigned width;
        std::vector<std::pair<unsigned, int>> codes;
        Bytes rows;
        const char* question;
        const char* report;
    };
    const Case cases[] = {
        // The three bytes are carried in front of the terminator, so the bit
        // position is 4 there.
        {"at_the_end_of_the_data", 5, {c3(4), c3(1), c3(7), c3(2), c3(3), c3(5)}, {1, 1, 1, 2, 0},
         "6 GIF File Error: code=7, top=5, don't know what to do",
         "Invalid code in GIF file: pfx=7, top=6, max=7, nxbit=4, nxbyte=0"},
        // Plenty of codes follow in the same sub-block: the report comes at
        // the very next code all the same.
        {"with_codes_following", 200, following_codes(), pixels_then_zeros({1, 2, 3, 0, 0, 0, 1}, 200),
         "6 GIF File Error: code=12, top=8, don't know what to do",
         "Invalid code in GIF file: pfx=12, top=9, max=15, nxbit=40, nxbyte=5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const Bytes data = sub_blocks(codes_of(c.codes));
        platform::BoxRecorder boxes;
        boxes.answer_next(platform::Answer::ok);
        const DecodedFile f = decode_gif_file(dir.write(
            "t.gif", gif_head(c.width, 1, 4) + image_block(0, 0, c.width, 1, 0, false, 2, data) + Bytes{0x3B}));
        ASSERT_EQ(f.images.size(), 1u);
        EXPECT_EQ(f.images[0].status, DecodeStatus::invalid_code);
        EXPECT_EQ(f.images[0].rows, c.rows);
        EXPECT_EQ(boxes.lines(), (std::vector<std::string>{c.question, c.report}));
    }
}

TEST(LzwDecoder, SubBlocksAfterTheEndCodeAreSkipped)
{
    TempDir dir;
    // The end code, then two more sub-blocks of junk before the terminator.
    Bytes data = sub_blocks(codes_of({c3(4), c3(1), c3(2), c3(5)}), {255}, false);
    data = data + Bytes{3, 0xFF, 0xFF, 0xFF, 1, 0x77, 0};
    const Bytes gif = gif_head(2, 1, 4) + image_block(0, 0, 2, 1, 0, false, 2, data) +
                      image_block(0, 0, 2, 1, 0, false, 2, sub_blocks(lzw_encode({3, 3}, 2))) + Bytes{0x3B};
    platform::BoxRecorder boxes;
    const DecodedFile f = decode_gif_file(dir.write("t.gif", gif));
    ASSERT_EQ(f.images.size(), 2u);
    EXPECT_EQ(f.images[0].rows, (Bytes{1, 2}));
    EXPECT_EQ(f.images[1].rows, (Bytes{3, 3}));
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(f.end_position, static_cast<std::int64_t>(gif.size()));
}

TEST(LzwDecoder, InvalidCodeLeavesTheFileInsideTheImageData)
{
    TempDir dir;
    std::vector<std::pair<unsigned, int>> codes = {c3(4), c3(6), c3(1)};
    codes.resize(60, c3(1));
    const Bytes data = sub_blocks(codes_of(codes), {4});
    const Bytes head = gif_head(3, 1, 4);
    const std::string path = dir.write("t.gif", head + image_block(0, 0, 3, 1, 0, false, 2, data) + Bytes{0x3B});
    platform::BoxRecorder boxes;
    const DecodedFile f = decode_gif_file(path);
    // Separator, 9 descriptor bytes, root size, the length byte, one sub-block.
    EXPECT_EQ(f.end_position, static_cast<std::int64_t>(head.size() + 11 + 1 + data[0]));
}

TEST(LzwDecoder, TruncatedDataReportsTheLastRead)
{
    TempDir dir;
    const Bytes codes = lzw_encode(random_pixels(400, 4, 9), 2);
    ASSERT_GT(codes.size(), 60u);
    Bytes data = sub_blocks(codes, {50}, false);
    data.resize(1 + 50 + 1 + 10);   // the second sub-block cut short
    platform::BoxRecorder boxes;
    const DecodedFile f = decode_gif_file(dir.write("t.gif", gif_head(20, 20, 4) +
                                                              image_block(0, 0, 20, 20, 0, false, 2, data)));
    ASSERT_EQ(f.images.size(), 1u);
    EXPECT_EQ(f.images[0].status, DecodeStatus::data_ended);
    EXPECT_EQ(boxes.lines(), (std::vector<std::string>{"unexpected end of block: rlen=0, len=50"}));
}

TEST(LzwDecoder, InterlacedRowsLandInTheirPlaces)
{
    // Rows are stored in the order of the four passes: 0 8 | 4 | 2 6 | 1 3 5 7 9.
    const unsigned h = 10, w = 3;
    Bytes proper(w * h), stored;
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x) proper[y * w + x] = static_cast<std::uint8_t>(y);
    for (unsigned y : {0u, 8u, 4u, 2u, 6u, 1u, 3u, 5u, 7u, 9u})
        stored.insert(stored.end(), proper.begin() + y * w, proper.begin() + (y + 1) * w);
    EXPECT_EQ(decode_single(gif_head(w, h, 16) +
                            image_block(0, 0, w, h, 0, true, 4, sub_blocks(lzw_encode(stored, 4))) + Bytes{0x3B}),
              proper);
    // Every height up to a few passes' worth, with one pixel per row.
    for (unsigned rows = 1; rows <= 17; ++rows) {
        Bytes want(rows), in;
        for (unsigned y = 0; y < rows; ++y) want[y] = static_cast<std::uint8_t>(y);
        for (unsigned pass = 0; pass < 4; ++pass)
            for (unsigned y = std::array{0u, 4u, 2u, 1u}[pass]; y < rows; y += std::array{8u, 8u, 4u, 2u}[pass])
                in.push_back(static_cast<std::uint8_t>(y));
        EXPECT_EQ(decode_single(gif_head(1, rows, 32) +
                                image_block(0, 0, 1, rows, 0, true, 5, sub_blocks(lzw_encode(in, 5))) + Bytes{0x3B}),
                  want)
            << rows << " rows";
    }
}

TEST(LzwDecoder, StreamModeWritesWhole512ByteRowsAndTheRest)
{
    for (std::size_t size : {0u, 1u, 511u, 512u, 513u, 1024u, 5000u}) {
        TempDir dir;
        const Bytes original = random_pixels(size, 256, static_cast<unsigned>(size));
        const std::string in_path = dir.write("in.bin", sub_blocks(lzw_encode(original, 8)));
        platform::File in = platform::File::open_read(in_path);
        platform::File out = platform::File::create(dir.path("out.bin"));
        const auto decoder = std::make_unique<codecs::LzwDecoder>();
        EXPECT_EQ(decoder->decode_stream(in, out).status, DecodeStatus::complete);
        out.close();
        EXPECT_EQ(read_bytes(dir.path("out.bin")), original) << size;
    }
}

} // namespace
