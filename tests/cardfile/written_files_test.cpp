// Files the card commands write: created under their exact name, a link in
// their place replaced and never followed, bounded, and never left half
// written. Each case plants its traps in the scratch folder and checks the
// files the links point to afterwards.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "card_test_support.h"
#include "media.h"
#include "cardfile/batch_commands.h"
#include "cardfile/card_walk.h"
#include "platform/file.h"

namespace {

namespace fs = std::filesystem;
using cardtest::CardTest;

const std::string card_start = media::card_screen();

// GIF LZW codes of root size 8, packed least significant bit first, in
// sub-blocks of up to 255 bytes with the terminator.
class CodeStream {
public:
    void put(unsigned code)
    {
        acc_ |= static_cast<std::uint64_t>(code) << bits_;
        bits_ += width_;
        while (bits_ >= 8) {
            bytes_ += static_cast<char>(acc_ & 0xFF);
            acc_ >>= 8;
            bits_ -= 8;
        }
        // The decoder enters a string for every code after the first one
        // following a clear, and widens its codes as the table fills.
        if (code == 256) {
            next_ = 258;
            width_ = 9;
            first_ = true;
            return;
        }
        if (!first_ && next_ < 4096) {
            ++next_;
            if (next_ == (1u << width_) && width_ < 12) ++width_;
        }
        first_ = false;
    }
    unsigned next() const { return next_; }

    std::string sub_blocks()
    {
        std::string data = bytes_;
        if (bits_ > 0) data += static_cast<char>(acc_ & 0xFF);
        std::string out;
        for (std::size_t at = 0; at < data.size(); at += 255) {
            const std::string part = data.substr(at, 255);
            out += static_cast<char>(part.size());
            out += part;
        }
        return out + '\0';
    }

private:
    std::string bytes_;
    std::uint64_t acc_ = 0;
    int bits_ = 0;
    int width_ = 9;
    unsigned next_ = 258;
    bool first_ = true;
};

std::string file_block(const std::string& tag, const std::string& sub_blocks)
{
    return std::string("\x21\xFF\x0BMirawen\0", 11) + tag + sub_blocks;
}

std::string stored(const std::string& tag, const std::string& bytes) { return media::card_block(tag, bytes); }

// A compressed file of zero bytes that grows by one byte a code until the
// table is full, then repeats its longest string `repeats` times: about
// 7.4 MB plus 3 839 bytes a repeat, from 1.5 bytes a code.
std::string bomb(unsigned repeats)
{
    CodeStream s;
    s.put(256);
    s.put(0);
    while (s.next() < 4095) s.put(s.next());
    s.put(4095);
    for (unsigned i = 0; i < repeats; ++i) s.put(4095);
    s.put(257);
    return file_block("bIN", s.sub_blocks());
}

class WrittenFiles : public CardTest {
protected:
    void SetUp() override
    {
        CardTest::SetUp();
        fs::create_directory(dir.file("outside"));
        dir.write("outside/victim", "not to be touched");
    }
    // The file every planted link points to is as it was, and nothing
    // else appeared beside it.
    void expect_outside_untouched() const
    {
        EXPECT_EQ(dir.read("outside/victim"), "not to be touched");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("outside")), fs::directory_iterator()), 1);
    }
    void plant_link(const std::string& name, const std::string& target = "outside/victim") const
    {
        fs::create_symlink(dir.file(target), dir.file(name));
    }
    std::vector<std::string> entries(const std::string& folder) const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.file(folder))) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(WrittenFiles, ExtractReplacesLinksThatDifferOnlyInLetterCase)
{
    dir.write("C.VLN", card_start + stored("WAV", "sound") + "\x3B");
    fs::create_directory(dir.file("out"));
    plant_link("out/1~mrw.wav");
    plant_link("out/1~MRW.WAV");
    EXPECT_EQ(cardfile::extract_command({dir.file("C.VLN"), dir.file("out")}), 0);
    expect_outside_untouched();
    EXPECT_FALSE(fs::is_symlink(dir.file("out/1~MRW.WAV")));
    EXPECT_EQ(dir.read("out/1~MRW.WAV"), "sound");
}

TEST_F(WrittenFiles, OutputFolderIsTakenAsNamed)
{
    dir.write("C.VLN", card_start + stored("WAV", "sound") + "\x3B");
    fs::create_directory(dir.file("elsewhere"));
    plant_link("outdir", "elsewhere");
    EXPECT_EQ(cardfile::extract_command({dir.file("C.VLN"), dir.file("OUTDIR")}), 0);
    EXPECT_TRUE(fs::is_empty(dir.file("elsewhere")));
    EXPECT_EQ(dir.read("OUTDIR/1~MRW.WAV"), "sound");
}

TEST_F(WrittenFiles, BuildReplacesALinkAtTheOutputName)
{
    cardtest::make_wav(dir.file("HI.WAV"), 100);
    dir.write("P.MRW", "hi.wav\r\n");
    plant_link("P.VLN");
    EXPECT_EQ(cardfile::build_command({dir.file("P.MRW")}), 0);
    expect_outside_untouched();
    EXPECT_FALSE(fs::is_symlink(dir.file("P.VLN")));
    EXPECT_EQ(cardtest::read_gif(dir.file("P.VLN")).ok, true);
}

// Each card that cannot be unpacked in full: its message, exit 1, and no
// file left in DIR.
struct BadUnpack {
    const char* name;
    std::string card;
    std::vector<std::string> lines;   // "%" stands for the card's path
};

class BadUnpacks : public WrittenFiles, public testing::WithParamInterface<BadUnpack> {};

TEST_P(BadUnpacks, FailWithAMessageAndLeaveNoFile)
{
    dir.write("C.VLN", GetParam().card);
    const std::string out = dir.file("out");
    std::vector<std::string> expected;
    for (std::string l : GetParam().lines) {
        if (l[0] == '%') l = dir.file("C.VLN") + l.substr(1);
        expected.push_back(l);
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(cardfile::extract_command({dir.file("C.VLN"), out}), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(boxes.lines(), expected);
    EXPECT_EQ(entries("out"), std::vector<std::string>{});
}

std::string broken_stream()
{
    CodeStream s;
    s.put(256);
    s.put(65);
    s.put(300);   // not yet in the table
    s.put(257);
    return file_block("tXT", s.sub_blocks());
}

std::string empty_stream()
{
    CodeStream s;
    s.put(256);
    s.put(257);
    return file_block("wAV", s.sub_blocks());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadUnpacks,
    testing::Values(
        BadUnpack{"bomb", card_start + bomb(20000) + "\x3B", {"Vorlin: File format error, file too large."}},
        BadUnpack{"unpacks_to_nothing", card_start + empty_stream() + "\x3B",
                  {"Vorlin: File format error, file unpacks to nothing."}},
        BadUnpack{"broken_stream", card_start + broken_stream() + "\x3B",
                  {"6 GIF File Error: code=300, top=257, don't know what to do"}},
        BadUnpack{"truncated_card", card_start + std::string("\x21\xFF\x0BMirawen\0BIN\x10short", 20),
                  {"%: Above card ends before its trailer."}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(WrittenFiles, FolderInTheWayFailsAndTheWalkGoesOn)
{
    dir.write("C.VLN", card_start + stored("WAV", "sound") + stored("TXT", "text") + "\x3B");
    fs::create_directories(dir.file("out/1~MRW.WAV/inner"));
    EXPECT_EQ(cardfile::extract_command({dir.file("C.VLN"), dir.file("out")}), 1);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{dir.file("out") + "/1~MRW.WAV: Unable to create above file."});
    EXPECT_TRUE(fs::is_directory(dir.file("out/1~MRW.WAV/inner")));
    EXPECT_EQ(dir.read("out/2~MRW.TXT"), "text");
}

TEST_F(WrittenFiles, CardCapCountsEveryFile)
{
    const std::string bytes(3000, 'x');
    dir.write("C.VLN", card_start + stored("ONE", bytes) + stored("TWO", bytes) + "\x3B");
    fs::create_directory(dir.file("out"));
    const cardfile::WalkResult walk = cardfile::walk_card(dir.file("C.VLN"), dir.file("out"), {4000, 5000});
    EXPECT_TRUE(walk.extract_failed);
    EXPECT_EQ(walk.files_written, 1);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{"Vorlin: File format error, file too large."});
    EXPECT_EQ(entries("out"), std::vector<std::string>{"1~MRW.ONE"});
}

TEST_F(WrittenFiles, CompressionNeverMakesACardBigger)
{
    cardtest::make_wav(dir.file("TONE.WAV"), 20000);
    dir.write("NOISE.BIN", cardtest::random_bytes(40000, 9));
    dir.write("NOTE.TXT", "A short note.\r\n");
    dir.write("P.MRW", "tone.wav\r\nnoise.bin\r\nnote.txt\r\n");
    ASSERT_EQ(cardfile::build_command({dir.file("P.MRW"), "--preview", "--output", dir.file("PREVIEW.VLN")}), 0);
    ASSERT_EQ(cardfile::build_command({dir.file("P.MRW")}), 0);
    EXPECT_LE(dir.read("P.VLN").size(), dir.read("PREVIEW.VLN").size());
    // and every file comes back as it was
    ASSERT_EQ(cardfile::extract_command({dir.file("P.VLN"), dir.file("out")}), 0);
    EXPECT_EQ(dir.read("out/1~MRW.WAV"), dir.read("TONE.WAV"));
    EXPECT_EQ(dir.read("out/2~MRW.BIN"), dir.read("NOISE.BIN"));
    EXPECT_EQ(dir.read("out/3~MRW.TXT"), dir.read("NOTE.TXT"));
}

} // namespace
