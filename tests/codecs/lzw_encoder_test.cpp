// The encoder of embedded files: its exact code stream, its table growth and
// clearing, progress dots, and round trips through our stream mode and
// through giflib.

#include <gtest/gtest.h>
#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <random>

#include "cardfile/card_reader.h"
#include "codecs/lzw_decoder.h"
#include "codecs/lzw_encoder.h"
#include "gif_fixtures.h"
#include "lzw_reference.h"
#include "platform/message_box.h"

using namespace codecs_test;

namespace {

// The encoder, or the chain walk it is checked against.
enum class Search { hashed, chain_walk };

// Encodes into a file; with `title`, its progress dots on `counter`.
Bytes encode(const Bytes& input, std::string* title = nullptr, Search search = Search::hashed,
             codecs::ProgressCounter* counter = nullptr)
{
    TempDir dir;
    platform::File in = platform::File::open_read(dir.write("in.bin", input));
    platform::File out = platform::File::create(dir.path("out.bin"));
    if (search == Search::chain_walk) {
        lzw_reference::encode_chain_walk(in, out);
    } else {
        codecs::ProgressLine line{[title] { return *title; }, [title](const std::string& s) { *title = s; }};
        codecs::LzwEncoder encoder;
        codecs::FileSink sink(out);
        EXPECT_TRUE(encoder.encode(in, sink, counter, title ? &line : nullptr).finished);
    }
    out.close();
    return read_bytes(dir.path("out.bin"));
}

// The payload of a sub-block sequence, checking its shape on the way.
Bytes payload(const Bytes& blocks)
{
    Bytes data;
    std::size_t i = 0;
    while (i < blocks.size() && blocks[i] != 0) {
        const std::size_t n = blocks[i];
        EXPECT_LE(i + 1 + n, blocks.size());
        data.insert(data.end(), blocks.begin() + static_cast<long>(i + 1), blocks.begin() + static_cast<long>(i + 1 + n));
        i += 1 + n;
    }
    EXPECT_EQ(i + 1, blocks.size()) << "one terminator, last";
    return data;
}

Bytes unpack(const Bytes& blocks)
{
    TempDir dir;
    platform::File in = platform::File::open_read(dir.write("in.bin", blocks));
    platform::File out = platform::File::create(dir.path("out.bin"));
    platform::BoxRecorder boxes;
    EXPECT_EQ(cardfile::unpack_stream(in, out), codecs::DecodeStatus::complete);
    EXPECT_TRUE(boxes.boxes().empty());
    out.close();
    return read_bytes(dir.path("out.bin"));
}

// Codes with the width each was read with, following the decoder's rules.
std::vector<std::pair<unsigned, int>> read_codes(const Bytes& data)
{
    std::vector<std::pair<unsigned, int>> codes;
    std::size_t bit = 0;
    int width = 9;
    unsigned last = 257;
    bool have_prev = false;
    while (bit + static_cast<std::size_t>(width) <= data.size() * 8) {
        unsigned code = 0;
        for (int k = 0; k < width; ++k, ++bit)
            code |= static_cast<unsigned>((data[bit / 8] >> (bit % 8)) & 1) << k;
        codes.push_back({code, width});
        if (code == 256) {
            width = 9;
            last = 257;
            have_prev = false;
        } else if (code == 257) {
            break;
        } else {
            if (have_prev && last < 4095) {
                ++last;
                if (last == (1u << width) - 1 && width < 12) ++width;
            }
            have_prev = true;
        }
    }
    return codes;
}

Bytes random_bytes(std::size_t n, unsigned seed, unsigned range = 256)
{
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(rng() % range);
    return b;
}

TEST(LzwEncoder, EmptyFileAndOneLetter)
{
    for (auto search : {Search::hashed, Search::chain_walk}) {
        EXPECT_EQ(encode({}, nullptr, search), (Bytes{0x03, 0x00, 0x03, 0x02, 0x00}));
        EXPECT_EQ(encode({'A'}, nullptr, search), (Bytes{0x04, 0x00, 0x83, 0x04, 0x04, 0x00}));
    }
}

TEST(LzwEncoder, HashedSearchWritesTheChainWalksBytes)
{
    const std::string text = "to be or not to be, that is the question; ";
    Bytes prose;
    while (prose.size() < 50000) prose.insert(prose.end(), text.begin(), text.end());
    for (const Bytes& input : {random_bytes(90000, 11), random_bytes(40000, 12, 5), prose, Bytes(20000, 3)}) {
        const Bytes chained = encode(input, nullptr, Search::chain_walk);
        EXPECT_TRUE(encode(input, nullptr, Search::hashed) == chained) << input.size();
        EXPECT_EQ(unpack(chained), input);
    }
}

// What an encoding into memory leaves in `out`, with what it returned.
struct MemoryEncoding {
    Bytes out;
    std::size_t reads = 0;
    bool finished = false;
};
// With `encoder`, the file meets the tables the files before it left there.
MemoryEncoding encode_to_memory(const Bytes& input, std::size_t give_up_at = SIZE_MAX,
                                codecs::LzwEncoder* encoder = nullptr)
{
    TempDir dir;
    platform::File in = platform::File::open_read(dir.write("in.bin", input));
    MemoryEncoding e;
    const auto own = encoder ? nullptr : std::make_unique<codecs::LzwEncoder>();
    codecs::MemorySink sink(e.out, give_up_at);
    const codecs::EncodeResult r = (encoder ? *encoder : *own).encode(in, sink);
    e.reads = r.reads;
    e.finished = r.finished;
    return e;
}

// A picture of short strings: a slow gradient that speeds up along the row.
Bytes quadratic_rows(unsigned seed)
{
    Bytes b;
    for (unsigned y = 0; y < 240; ++y)
        for (unsigned x = 0; x < 320; ++x) b.push_back(static_cast<std::uint8_t>((x * x + y * 3) / 64 + seed));
    return b;
}

TEST(LzwEncoder, InMemoryStreamIsTheChainWalksAndRoundTrips)
{
    // One after another on one encoder, so each file starts with the table
    // the one before it left; a 16-bit sawtooth as sounds hold it; inputs
    // longer than the 64 KB the encoder reads at a time and shorter ones.
    Bytes saw;
    for (unsigned i = 0; i < 50000; ++i) {
        const unsigned v = (i * 300 % 22050 - 11025) & 0xFFFF;
        saw.push_back(static_cast<std::uint8_t>(v));
        saw.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    codecs::LzwEncoder encoder;
    for (const Bytes& input : {random_bytes(200000, 21), quadratic_rows(1), saw, Bytes(300000, 9), quadratic_rows(25),
                               random_bytes(65536, 22, 3), Bytes(65536 + 1, 4), Bytes{7}}) {
        const Bytes chained = encode(input, nullptr, Search::chain_walk);
        const MemoryEncoding e = encode_to_memory(input, SIZE_MAX, &encoder);
        EXPECT_TRUE(e.finished);
        EXPECT_TRUE(e.out == chained) << input.size();
        EXPECT_EQ(e.reads, (input.size() + 255) / 256 + 1) << input.size();
        EXPECT_EQ(unpack(e.out), input) << input.size();
    }
}

TEST(LzwEncoder, AFileEncodedAgainFifteenFilesLaterFindsNoStringOfItsFirstTime)
{
    // Each file is a new generation of the thread's hash table. Files that
    // enter few strings in between leave most of the first file's entries
    // where they were, so when the generations come round to the first
    // one's again, only wiping the table keeps those from being found.
    const Bytes first = random_bytes(3000, 41);
    const Bytes expected = encode(first, nullptr, Search::chain_walk);
    codecs::LzwEncoder encoder;
    for (int between = 12; between <= 16; ++between) {
        EXPECT_TRUE(encode_to_memory(first, SIZE_MAX, &encoder).out == expected);
        for (int i = 0; i < between; ++i) encode_to_memory(Bytes(200, 'x'), SIZE_MAX, &encoder);
        EXPECT_TRUE(encode_to_memory(first, SIZE_MAX, &encoder).out == expected) << between << " files between";
    }
}

TEST(LzwEncoder, GivingUpLeavesTheStartOfTheStreamAndCountsEveryRead)
{
    const Bytes input = random_bytes(150000, 31);
    const Bytes whole = encode(input, nullptr, Search::chain_walk);
    const std::size_t reads = (input.size() + 255) / 256 + 1;
    // The output grows a chunk of 64 sub-blocks at a time: 3 * 16384 is
    // reached exactly.
    for (std::size_t give_up_at : {std::size_t{0}, std::size_t{1}, std::size_t{16385}, std::size_t{3 * 16384},
                                   whole.size() / 2}) {
        const MemoryEncoding e = encode_to_memory(input, give_up_at);
        EXPECT_FALSE(e.finished) << give_up_at;
        EXPECT_EQ(e.reads, reads) << give_up_at;
        EXPECT_GE(e.out.size(), give_up_at);
        EXPECT_LT(e.out.size(), give_up_at + 64 * 256 + 1) << "stops within a chunk of the limit";
        ASSERT_LE(e.out.size(), whole.size());
        EXPECT_TRUE(std::equal(e.out.begin(), e.out.end(), whole.begin())) << give_up_at;
    }
    const MemoryEncoding all = encode_to_memory(input, whole.size() + 1);
    EXPECT_TRUE(all.finished);
    EXPECT_TRUE(all.out == whole);
}

TEST(LzwEncoder, TheCodeThatDefinesEntry512StillHas9Bits)
{
    // 0, 1, ..., 255, 0: every pair is new, so the codes are the bytes
    // themselves; the 255th defines entry 512.
    Bytes input(256);
    for (int i = 0; i < 256; ++i) input[i] = static_cast<std::uint8_t>(i);
    input.push_back(0);
    CodeStream want;
    want.put(256, 9);
    for (unsigned c = 0; c <= 254; ++c) want.put(c, 9);
    want.put(255, 10).put(0, 10).put(257, 10);
    EXPECT_EQ(payload(encode(input)), want.bytes());
}

TEST(LzwEncoder, AFullTableIsClearedWithA12BitClearCode)
{
    const Bytes input = random_bytes(60000, 1);
    const Bytes blocks = encode(input);
    const auto codes = read_codes(payload(blocks));
    std::size_t clears_at_12 = 0;
    for (std::size_t i = 1; i < codes.size(); ++i)
        if (codes[i].first == 256) {
            EXPECT_EQ(codes[i].second, 12);
            ++clears_at_12;
        }
    EXPECT_GE(clears_at_12, 2u);
    EXPECT_EQ(codes.front(), (std::pair<unsigned, int>{256, 9}));
    EXPECT_EQ(codes.back().first, 257u);
    EXPECT_EQ(unpack(blocks), input);
}

TEST(LzwEncoder, RoundTripsThroughStreamMode)
{
    const std::string text = "Many happy returns of the day, and many more to come! ";
    Bytes prose;
    while (prose.size() < 20000) prose.insert(prose.end(), text.begin(), text.end());
    for (const Bytes& input : {Bytes(300000, 0x5A), random_bytes(70000, 2), random_bytes(5000, 3, 3), prose,
                               Bytes{}, Bytes(512, 1), Bytes(513, 2)}) {
        const Bytes blocks = encode(input);
        for (std::size_t i = 0; i + 1 < blocks.size();) {   // full sub-blocks before the last
            if (i + 1 + blocks[i] + 1 < blocks.size()) {
                EXPECT_EQ(blocks[i], 255);
            }
            i += 1 + blocks[i];
        }
        EXPECT_EQ(unpack(blocks), input) << input.size() << " bytes";
    }
}

// giflib reads our code stream as the data of one image of width x height.
Bytes giflib_decode(const Bytes& blocks, int width, int height)
{
    TempDir dir;
    Bytes gif = gif_head(static_cast<unsigned>(width), static_cast<unsigned>(height), 256);
    gif = gif + Bytes{0x2C, 0, 0, 0, 0, static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(width >> 8),
                      static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(height >> 8), 0, 8};
    gif = gif + blocks + Bytes{0x3B};
    const std::string path = dir.write("t.gif", gif);
    int error = 0;
    GifFileType* g = DGifOpenFileName(path.c_str(), &error);
    if (!g) return {};
    Bytes out;
    if (DGifSlurp(g) == GIF_OK && g->ImageCount == 1) {
        const SavedImage& s = g->SavedImages[0];
        out.assign(s.RasterBits, s.RasterBits + static_cast<std::size_t>(width) * height);
    }
    DGifCloseFile(g, &error);
    return out;
}

TEST(LzwEncoder, GiflibDecodesOurStreams)
{
    const std::string text = "The quick brown fox jumps over the lazy dog. 0123456789 ";
    Bytes prose;
    while (prose.size() < 1000 * 37) prose.insert(prose.end(), text.begin(), text.end());
    prose.resize(1000 * 37);
    struct Case { const char* name; Bytes input; int width, height; };
    for (const Case& c : {Case{"random", random_bytes(1000 * 90, 4), 1000, 90},
                          Case{"repetitive", Bytes(1000 * 300, 7), 1000, 300},
                          Case{"few values", random_bytes(640 * 480, 5, 4), 640, 480},
                          Case{"text", prose, 1000, 37},
                          Case{"one byte", Bytes{'A'}, 1, 1}}) {
        EXPECT_EQ(giflib_decode(encode(c.input), c.width, c.height), c.input) << c.name;
    }
    // The empty stream is a clear and an end code: giflib reads it as an
    // image that has no pixels, and so do we.
    TempDir dir;
    platform::BoxRecorder boxes;
    const Bytes empty = encode({});
    int error = 0;
    Bytes gif = gif_head(1, 1, 256) + Bytes{0x2C, 0, 0, 0, 0, 1, 0, 0, 0, 0, 8} + empty + Bytes{0x3B};
    GifFileType* g = DGifOpenFileName(dir.write("e.gif", gif).c_str(), &error);
    ASSERT_NE(g, nullptr);
    GifRecordType record_type = UNDEFINED_RECORD_TYPE;
    ASSERT_EQ(DGifGetRecordType(g, &record_type), GIF_OK);
    ASSERT_EQ(DGifGetImageDesc(g), GIF_OK);
    int code_size = 0;
    GifByteType* block = nullptr;
    ASSERT_EQ(DGifGetCode(g, &code_size, &block), GIF_OK);
    EXPECT_EQ(code_size, 8);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Bytes(block + 1, block + 1 + block[0]), (Bytes{0x00, 0x03, 0x02}));
    DGifCloseFile(g, &error);
    const DecodedFile ours = decode_gif_file(dir.path("e.gif"));
    ASSERT_EQ(ours.images.size(), 1u);
    EXPECT_EQ(ours.images[0].status, codecs::DecodeStatus::complete);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(LzwEncoder, ProgressDotsEveryFiftyFirstReadAcrossFiles)
{
    codecs::ProgressCounter counter;
    EXPECT_EQ(counter.left(), 50);
    std::string title = "compressing: a.wav";
    encode(Bytes(49 * 256 + 1, 1), &title, Search::hashed, &counter);   // 50 reads and the empty one
    EXPECT_EQ(title, "compressing: a.wav.");
    EXPECT_EQ(counter.left(), 50);
    encode(Bytes(10, 1), &title, Search::hashed, &counter);             // 2 reads: the counter goes on
    EXPECT_EQ(title, "compressing: a.wav.");
    EXPECT_EQ(counter.left(), 48);

    std::string long_title(250, 't');
    counter.set_left(0);
    encode(Bytes(3, 1), &long_title, Search::hashed, &counter);
    EXPECT_EQ(long_title.size(), 250u);
    counter.set_left(0);
    std::string shown = "x";
    int sets = 0;
    codecs::ProgressLine line{[&] { return shown; }, [&](const std::string& s) { shown = s; ++sets; }};
    TempDir dir;
    platform::File in = platform::File::open_read(dir.write("in", Bytes(1, 1)));
    platform::File out = platform::File::create(dir.path("out"));
    codecs::LzwEncoder encoder;
    codecs::FileSink sink(out);
    EXPECT_TRUE(encoder.encode(in, sink, &counter, &line).finished);
    EXPECT_EQ(shown, "x.");
    EXPECT_EQ(sets, 1);
}

} // namespace
