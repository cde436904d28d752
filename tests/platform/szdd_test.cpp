// SZDD: our compressor against two outside expanders (msexpand and
// libmspack's reader), outside compressor output against our expander, and
// damaged input.
#include "platform/szdd.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#ifdef VORLIN_HAVE_MSPACK
#include <mspack.h>
#endif

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Compares SZDD packing and unpacking with the original bytes and with outside tools. One shared
// set of inputs, from empty to 300000 bytes, goes through the library in both directions and,
// where the tools are installed, through msexpand, libmspack and mscompress by way of files in a
// temporary folder. Later tests look at packed sizes, wrong headers, cut or altered data and extra
// bytes at the end. Random input comes from fixed seeds, so a failure can be repeated.
struct TempDir : test_support::TempDir {
    TempDir() : test_support::TempDir("vorlin-szdd") {}
};

void write_file(const std::string& path, const Bytes& bytes)
{
    // The stream is flushed and closed when the function returns, so a tool started next sees the
    // whole file.
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes read_file(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    // Reads raw characters without skipping whitespace. A file that cannot be opened gives an
    // empty result, so a tool that wrote nothing shows up as a mismatch.
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

bool have_tool(const char* name)
{
    // The shell's exit status tells whether the command exists; its output is thrown away.
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

Bytes random_bytes(std::size_t n, unsigned seed)
{
    // The generator's sequence is fixed by the standard, so a seed gives the same bytes on every
    // platform.
    std::mt19937 gen(seed);
    Bytes b(n);
    for (auto& c : b) c = static_cast<std::uint8_t>(gen());
    return b;
}

// English-like text with repeats near and far (beyond the 4 KB window too).
Bytes text_bytes()
{
    const std::string words[] = {"happy ", "birthday ", "to ", "you, ", "dear ", "friend. ",
                                 "many ", "happy ", "returns ", "of ", "the ", "day!\r\n"};
    // Words are added until the text reaches 60000 bytes, so it can run over by part of a word;
    // the damage cases below state a length well beyond that.
    std::mt19937 gen(7);
    std::string s;
    while (s.size() < 60000) s += words[gen() % std::size(words)];
    return Bytes(s.begin(), s.end());
}

// Spaces first: references into the ring's initial spaces, then a mix.
Bytes spaces_then_text()
{
    // 5000 spaces are more than the 4 KB window holds, so matching moves from the initial spaces
    // to ones the data itself has written.
    Bytes b(5000, ' ');
    Bytes t = text_bytes();
    b.insert(b.end(), t.begin(), t.begin() + 3000);
    // Twenty spaces are longer than one match of 18, so the input ends with a run that a single
    // reference cannot cover.
    b.insert(b.end(), 20, ' ');
    return b;
}

// A program-like mix: random stretches, zero runs and repeated records.
Bytes mixed_bytes()
{
    Bytes b;
    for (int round = 0; round < 40; ++round) {
        // Sizes grow from 300 to 963 bytes, so repeats fall at varying distances and flag
        // positions. The round number is also the seed, which makes each stretch different.
        Bytes r = random_bytes(300 + round * 17, round);
        b.insert(b.end(), r.begin(), r.end());
        b.insert(b.end(), 100 + round, 0);
        // Repeats the first 40 bytes of the stretch five times. The stretch is at least 300 bytes
        // long, so the range is valid.
        for (int k = 0; k < 5; ++k) b.insert(b.end(), r.begin(), r.begin() + 40);
    }
    return b;
}

// A random block said twice: the second copy lies `block` bytes back, at
// the edge of how far a reference reaches (4078) or just past it.
Bytes said_twice(std::size_t block)
{
    Bytes b = random_bytes(block, 21);
    b.insert(b.end(), b.begin(), b.begin() + static_cast<std::ptrdiff_t>(block));
    return b;
}

struct Input {
    const char* name;
    Bytes bytes;
};

std::vector<Input> round_trip_inputs()
{
    return {
        {"empty", {}},
        {"one byte", {0x41}},
        {"random 100 KB", random_bytes(100000, 1)},
        {"text", text_bytes()},
        {"300000 equal bytes", Bytes(300000, 0xAB)},
        {"300000 spaces", Bytes(300000, ' ')},
        {"spaces then text", spaces_then_text()},
        {"mixed", mixed_bytes()},
        {"repeat at the edge of reach", said_twice(4078)},
        {"repeat just past reach", said_twice(4079)},
    };
}

TEST(Szdd, OurOutputExpandsToTheOriginalWithUsAndWithMsexpand)
{
    // Looked up once, since the answer is the same for all inputs.
    const bool msexpand = have_tool("msexpand");
    TempDir dir;
    for (const auto& input : round_trip_inputs()) {
        SCOPED_TRACE(input.name);
        const Bytes packed = platform::szdd::compress(input.bytes);
        // Even empty input must produce a full header.
        ASSERT_GE(packed.size(), platform::szdd::header_size);
        EXPECT_TRUE(platform::szdd::is_szdd(packed));
        EXPECT_EQ(platform::szdd::stated_length(packed), input.bytes.size());

        // The limit equals the exact length, so output that just reaches the limit must be
        // accepted.
        const auto ours = platform::szdd::expand(packed, input.bytes.size());
        ASSERT_TRUE(ours.ok) << ours.error;
        EXPECT_EQ(ours.bytes, input.bytes);

        if (!msexpand) continue;
        write_file(dir / "in.sz_", packed);
        ASSERT_EQ(std::system(("msexpand < '" + (dir / "in.sz_") + "' > '" + (dir / "out") + "'").c_str()), 0);
        EXPECT_EQ(read_file(dir / "out"), input.bytes);
    }
    // The skip comes after the loop, so the library's own round trip is checked for every input
    // even without the tool.
    if (!msexpand) GTEST_SKIP() << "msexpand (Debian package mscompress) is not installed";
}

TEST(Szdd, OurOutputExpandsToTheOriginalWithLibmspack)
{
#ifndef VORLIN_HAVE_MSPACK
    GTEST_SKIP() << "libmspack (Debian package libmspack-dev) was not found at configure time";
#else
    TempDir dir;
    // Passing null selects libmspack's standard file functions.
    msszdd_decompressor* reader = mspack_create_szdd_decompressor(nullptr);
    ASSERT_NE(reader, nullptr);
    for (const auto& input : round_trip_inputs()) {
        SCOPED_TRACE(input.name);
        // The second argument ends up in the header's missing-character byte, which libmspack
        // reads back as missing_char.
        write_file(dir / "in.sz_", platform::szdd::compress(input.bytes, 'x'));
        msszddd_header* head = reader->open(reader, (dir / "in.sz_").c_str());
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->missing_char, 'x');
        EXPECT_EQ(head->length, static_cast<off_t>(input.bytes.size()));
        EXPECT_EQ(reader->extract(reader, head, (dir / "out").c_str()), MSPACK_ERR_OK);
        // Closing frees the header, so its fields are checked before this point.
        reader->close(reader, head);
        EXPECT_EQ(read_file(dir / "out"), input.bytes);
    }
    // The reader is used for all inputs and destroyed after the last header is closed.
    mspack_destroy_szdd_decompressor(reader);
#endif
}

TEST(Szdd, MscompressOutputExpandsToTheOriginal)
{
    if (!have_tool("mscompress")) GTEST_SKIP() << "mscompress (Debian package mscompress) is not installed";
    TempDir dir;
    for (const auto& input : round_trip_inputs()) {
        // mscompress damages files under 16 bytes.
        if (input.bytes.size() < 16) continue;
        SCOPED_TRACE(input.name);
        write_file(dir / "f.bin", input.bytes);
        // Removes the previous round's output, so that a run that writes nothing cannot pass with
        // an old file.
        std::remove((dir / "f.bin_").c_str());
        // mscompress puts its output beside the input with an underscore added, so the command
        // first changes into the folder.
        ASSERT_EQ(std::system(("cd '" + (dir / "") + "' && mscompress f.bin >/dev/null").c_str()), 0);
        const Bytes packed = read_file(dir / "f.bin_");
        const auto e = platform::szdd::expand(packed, input.bytes.size());
        ASSERT_TRUE(e.ok) << e.error;
        EXPECT_EQ(e.bytes, input.bytes);
    }
}

TEST(Szdd, CompressionFindsMatches)
{
    // A literal-only coder needs 9 bits a byte; matches of 18 need under one.
    EXPECT_LT(platform::szdd::compress(Bytes(300000, 0xAB)).size(), 300000u / 8);
    const Bytes text = text_bytes();
    // Words repeat constantly, so matches must at least halve the text.
    EXPECT_LT(platform::szdd::compress(text).size(), text.size() / 2);
    // A repeat 4078 bytes back is a reference (18 bytes in 17 bits); one
    // byte further back it is out of reach and goes as literals.
    EXPECT_LT(platform::szdd::compress(said_twice(4078)).size(), 4078u * 9 / 8 + 600);
    // With both copies as literals the size is about 8158 * 9 / 8 + 14, or 9192 bytes, above the
    // bound of 8158. A smaller result would mean a reference reached too far back.
    EXPECT_GT(platform::szdd::compress(said_twice(4079)).size(), 4079u * 2);
    // Random data cannot shrink; it grows by one flag byte in eight.
    EXPECT_LE(platform::szdd::compress(random_bytes(8000, 3)).size(), 14u + 9000u);
}

Bytes with_length(Bytes packed, std::uint32_t length)
{
    // The stated length sits in bytes 10 to 13, lowest byte first: 65000 is 0xFDE8 and is stored
    // as E8 FD 00 00. The packed bytes were passed by value, so the caller's copy stays as it was.
    for (int i = 0; i < 4; ++i) packed[10 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    return packed;
}

TEST(Szdd, DamagedOrShortFilesAreRefused)
{
    const Bytes good = platform::szdd::compress(text_bytes());
    Bytes bad_magic = good;
    // Byte 3 lies within the magic and byte 8, changed below, is the mode; the rest of each file
    // is intact, so just that field can cause the refusal.
    bad_magic[3] = 'X';
    Bytes bad_mode = good;
    bad_mode[8] = 'B';
    // Each case carries its own limit. It is generous where the data must be at fault, 1000 where
    // the limit itself must refuse a good file, and the largest possible for the 4 GB case, so
    // that there the missing data has to end the expansion.
    const struct {
        const char* name;
        Bytes bytes;
        std::size_t limit;
    } cases[] = {
        {"nothing", {}, 1 << 20},
        {"head cut short", Bytes(good.begin(), good.begin() + 13), 1 << 20},
        {"wrong magic", bad_magic, 1 << 20},
        {"unknown mode", bad_mode, 1 << 20},
        {"data cut short", Bytes(good.begin(), good.begin() + good.size() / 2), 1 << 20},
        {"length beyond the data", with_length(good, 60000 + 5000), 1 << 20},
        {"length beyond the limit", good, 1000},
        {"4 GB stated", with_length(good, 0xFFFFFFFFu), std::size_t(-1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto e = platform::szdd::expand(c.bytes, c.limit);
        EXPECT_FALSE(e.ok);
        EXPECT_FALSE(e.error.empty());
        // The limit holds for failures too: whatever was produced before the error must stay
        // within it.
        EXPECT_LE(e.bytes.size(), c.limit);
    }
}

TEST(Szdd, EveryCutAndEveryFlippedByteEndsCleanly)
{
    // Our output carries no spare bytes, so every prefix lacks an item and
    // is refused; a flipped byte never produces more than the stated length.
    const Bytes original = mixed_bytes();
    // A short input keeps the test quick, since every possible cut is expanded in turn.
    const Bytes good = platform::szdd::compress(Bytes(original.begin(), original.begin() + 3000));
    // Stops one short of the full size, because the whole file would rightly expand.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        const auto e = platform::szdd::expand(std::span(good).first(cut), 1 << 20);
        EXPECT_FALSE(e.ok) << "cut at " << cut;
    }
    std::mt19937 gen(11);
    for (int round = 0; round < 500; ++round) {
        Bytes damaged = good;
        // The position is taken after the header, so the stated length stays 3000. The XOR value
        // runs from 1 to 255 and is never 0, so the chosen byte really changes.
        damaged[platform::szdd::header_size + gen() % (damaged.size() - platform::szdd::header_size)] ^=
            static_cast<std::uint8_t>(1 + gen() % 255);
        const auto e = platform::szdd::expand(damaged, 1 << 20);
        EXPECT_LE(e.bytes.size(), 3000u);
        // A changed literal can still expand without an error, giving wrong bytes that the format
        // cannot detect. So only the length is checked, not the content.
        if (e.ok) {
            EXPECT_EQ(e.bytes.size(), 3000u);
        }
    }
}

TEST(Szdd, BytesAfterTheStatedLengthAreIgnored)
{
    const Bytes text = text_bytes();
    Bytes packed = platform::szdd::compress(text);
    const std::string trailer = "and a card after it";
    packed.insert(packed.end(), trailer.begin(), trailer.end());
    // The limit is exactly the text's length, so expansion has to stop at the stated length and
    // not try to decode the trailer.
    const auto e = platform::szdd::expand(packed, text.size());
    ASSERT_TRUE(e.ok) << e.error;
    EXPECT_EQ(e.bytes, text);
}

} // namespace
