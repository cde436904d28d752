// Run-length codes of BMP files, a few annotated bytes per case: every
// escape code, runs that reach past the row or the last row, and streams
// that break off.

#include <gtest/gtest.h>

#include "codecs/rle_decoder.h"
#include "gif_fixtures.h"

using namespace codecs_test;
using codecs::RleFormat;
using codecs::RleStatus;

namespace {

constexpr std::uint32_t width = 5;
constexpr std::uint32_t rows = 3;

// The expanded rows the decoder should leave: pixel indices per row, bottom
// row first; missing pixels and rows are index 0, padding stays zero.
Bytes expanded(RleFormat format, const std::vector<Bytes>& pixel_rows)
{
    const std::size_t stride = codecs::rle_stride(format, width);
    Bytes out(stride * rows, 0);
    for (std::size_t y = 0; y < pixel_rows.size(); ++y)
        for (std::size_t x = 0; x < pixel_rows[y].size(); ++x) {
            const std::uint8_t v = pixel_rows[y][x];
            if (format == RleFormat::rle8) out[y * stride + x] = v;
            else out[y * stride + x / 2] |= static_cast<std::uint8_t>(x % 2 ? v : v << 4);
        }
    return out;
}

struct Case {
    const char* name;
    RleFormat format;
    Bytes codes;
    std::vector<Bytes> want;
    RleStatus status;
};

const char* status_name(RleStatus s)
{
    switch (s) {
    case RleStatus::complete: return "complete";
    case RleStatus::data_ended: return "data_ended";
    case RleStatus::no_room: return "no_room";
    }
    return "?";
}

TEST(RleDecoder, EscapeCodesRunsAndBrokenStreams)
{
    const RleFormat r8 = RleFormat::rle8, r4 = RleFormat::rle4;
    const RleStatus done = RleStatus::complete, ended = RleStatus::data_ended;
    const Case cases[] = {
        // RLE8, 5 x 3.
        {"runs and row ends", r8,
         {3, 7, 2, 9,   // 7 7 7 9 9
          0, 0,         // end of row
          5, 1, 0, 0,   // 1 1 1 1 1, end of row
          1, 4, 0, 1},  // 4, end of bitmap
         {{7, 7, 7, 9, 9}, {1, 1, 1, 1, 1}, {4}}, done},
        {"absolute run of odd length is padded to even bytes", r8,
         {0, 3, 1, 2, 3, 0xEE,   // 1 2 3, pad byte (not a code)
          2, 8, 0, 1},
         {{1, 2, 3, 8, 8}}, done},
        {"absolute run of even length has no pad", r8, {0, 4, 1, 2, 3, 4, 1, 5, 0, 1}, {{1, 2, 3, 4, 5}}, done},
        {"a move goes right and up and leaves index 0 behind", r8,
         {1, 6,
          0, 2, 2, 1,   // move 2 right, 1 up: to x 3 of row 1
          1, 7, 0, 1},
         {{6}, {0, 0, 0, 7}}, done},
        {"a run past the row end is cut at the width, not wrapped", r8,
         {9, 4,         // 4 4 4 4 4, the other four dropped
          1, 5,         // dropped: the row is full until its end code
          0, 0, 1, 6, 0, 1},
         {{4, 4, 4, 4, 4}, {6}}, done},
        {"an absolute run past the width is cut and its bytes passed over", r8,
         {0, 7, 1, 2, 3, 4, 5, 6, 7, 0xEE, 0, 0, 1, 9, 0, 1},
         {{1, 2, 3, 4, 5}, {9}}, done},
        {"a move past the last row ends the bitmap", r8, {1, 1, 0, 2, 0, 9, 7, 7}, {{1}}, done},
        {"codes after the last row are not read", r8,
         {0, 0, 0, 0, 0, 0,   // three rows ended
          0, 9, 1},           // an absolute run cut short, never reached
         {}, done},
        {"codes that end mid-pair keep what was drawn", r8, {2, 3, 0}, {{3, 3}}, ended},
        {"an absolute run cut short keeps its pixels", r8, {0, 5, 1, 2}, {{1, 2}}, ended},
        {"a move cut short", r8, {1, 1, 0, 2, 3}, {{1}}, ended},
        {"no end code", r8, {5, 1}, {{1, 1, 1, 1, 1}}, ended},
        {"no codes at all", r8, {}, {}, ended},

        // RLE4, 5 x 3: two pixels a byte, the last byte's low nibble is padding.
        {"a run gives the two nibbles by turns", r4,
         {5, 0x12, 0, 0,   // 1 2 1 2 1
          3, 0x34, 0, 1},  // 3 4 3
         {{1, 2, 1, 2, 1}, {3, 4, 3}}, done},
        {"a run from an odd column starts with the high nibble", r4, {1, 0x50, 4, 0x67, 0, 1}, {{5, 6, 7, 6, 7}}, done},
        {"absolute nibbles: 5 in 3 bytes, padded to 4", r4,
         {0, 5, 0x12, 0x34, 0x50, 0xEE,   // 1 2 3 4 5, pad byte
          0, 0, 2, 0x99, 0, 1},
         {{1, 2, 3, 4, 5}, {9, 9}}, done},
        {"absolute nibbles: 3 in 2 bytes, no pad", r4, {0, 3, 0x12, 0x30, 2, 0x44, 0, 1}, {{1, 2, 3, 4, 4}}, done},
        {"a run past the width leaves the spare nibble zero", r4, {7, 0xAB, 0, 1}, {{10, 11, 10, 11, 10}}, done},
        {"a move in 4 bits", r4, {0, 2, 3, 2, 2, 0xCD, 0, 1}, {{}, {}, {0, 0, 0, 12, 13}}, done},
        {"absolute nibbles cut short keep the whole bytes there", r4, {0, 5, 0x12}, {{1, 2}}, ended},
    };
    for (const Case& c : cases) {
        Bytes out(codecs::rle_stride(c.format, width) * rows, 0);
        const RleStatus status = codecs::decode_rle(c.format, c.codes, width, rows, out);
        EXPECT_STREQ(status_name(status), status_name(c.status)) << c.name;
        EXPECT_EQ(out, expanded(c.format, c.want)) << c.name;
    }
}

TEST(RleDecoder, RowsSmallerThanThePictureAreLeftAlone)
{
    for (const RleFormat format : {RleFormat::rle8, RleFormat::rle4}) {
        Bytes out(codecs::rle_stride(format, width) * rows - 1, 0);
        EXPECT_EQ(codecs::decode_rle(format, Bytes{5, 0x11, 0, 1}, width, rows, out), RleStatus::no_room);
        EXPECT_EQ(out, Bytes(out.size(), 0));
    }
}

TEST(RleDecoder, APictureWithoutPixelsTakesEveryCode)
{
    // No rows to write into: runs and absolute runs draw nothing.
    const Bytes codes = {3, 7, 0, 3, 1, 2, 3, 0, 0, 0, 0, 1};
    for (const RleFormat format : {RleFormat::rle8, RleFormat::rle4}) {
        EXPECT_EQ(codecs::decode_rle(format, codes, 0, 4, {}), RleStatus::complete);
        EXPECT_EQ(codecs::decode_rle(format, codes, 9, 0, {}), RleStatus::complete);
    }
}

} // namespace
