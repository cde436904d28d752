// The writer primitives: card blocks, holds, waits, the default screen.
#include <gtest/gtest.h>

#include "cardfile/build_card.h"
#include "cardfile/card_marker.h"
#include "cardfile/card_writer.h"
#include "cardfile/include_file.h"
#include "fixtures.h"
#include "platform/file.h"
#include "program_tables_fixture.h"

namespace {

using cardtest::ScratchDir;

// Writes with `write` into a fresh output and returns the bytes.
template <typename Write>
std::string written(Write write)
{
    ScratchDir dir;
    cardfile::CardOutput out;
    EXPECT_TRUE(out.open(dir.file("out")));
    write(out);
    // Until commit the bytes sit in a temporary file, so a read of "out" before this line would
    // not find them.
    out.commit();
    return dir.read("out");
}

// The same through the output of a build whose names are looked up in `base_dir`.
template <typename Write>
std::string built(const std::string& base_dir, Write write)
{
    ScratchDir dir;
    cardfile::CardBuild build;
    build.state().base_dir = base_dir;
    EXPECT_TRUE(build.output().open(dir.file("out")));
    write(build);
    build.output().commit();
    return dir.read("out");
}

// The explicit length matters: the literal begins with a zero byte, so a constructor that looks
// for the end of the text would yield an empty string.
const std::string default_screen("\x00\x02\x80\x01\x70\x00\x00", 7);
// 0x0B counts the eleven bytes that open a GIF application extension: "Mirawen" with its zero byte
// makes eight, and the three tag bytes that the tests append make the rest.
const std::string card_head = std::string("\x21\xFF\x0BMirawen\0", 11);

TEST(CardWriter, ScreenDescriptorIsWrittenOnce)
{
    const std::string bytes = written([](cardfile::CardOutput& out) {
        out.write_screen_once();
        out.write_screen_once();
    });
    EXPECT_EQ(bytes, default_screen);
}

struct LineCase {
    std::size_t length;
    std::vector<std::size_t> sub_blocks;   // the length bytes written
};

class ControlLineBlocks : public test_support::ProgramTablesTestWithParam<LineCase> {};

TEST_P(ControlLineBlocks, CarryTheTextAndItsZeroByte)
{
    const LineCase& c = GetParam();
    const std::string text(c.length, 'L');
    const std::string bytes = written([&](cardfile::CardOutput& out) { out.write_card_block("CTL", text); });
    ASSERT_EQ(bytes.substr(0, 7), default_screen);
    ASSERT_EQ(bytes.substr(7, 14), card_head + "CTL");
    // The sub-blocks start at 21: 7 bytes of screen, which write_card_block put out by itself,
    // then 11 of head and 3 of tag.
    std::size_t pos = 21;
    std::string carried;
    for (std::size_t len : c.sub_blocks) {
        ASSERT_LT(pos, bytes.size());
        EXPECT_EQ(static_cast<unsigned char>(bytes[pos]), len);
        carried += bytes.substr(pos + 1, len);
        pos += 1 + len;
    }
    ASSERT_EQ(pos + 1, bytes.size());
    EXPECT_EQ(bytes[pos], '\0');   // the terminator
    EXPECT_EQ(carried, text + std::string(1, '\0'));
}

// The sub-blocks hold the text plus one zero byte, and a length byte reaches 255 at most. So 255
// letters make 256 bytes, cut into 255 and 1; 300 make 301, cut into 255 and 46.
INSTANTIATE_TEST_SUITE_P(Lengths, ControlLineBlocks,
                         testing::Values(LineCase{0, {1}}, LineCase{10, {11}},
                                         // the longest control line fits one sub-block
                                         LineCase{254, {255}}, LineCase{255, {255, 1}},
                                         LineCase{300, {255, 46}}));

TEST(CardWriter, HeadWithoutTextLeavesTheDataToTheCaller)
{
    const std::string bytes = written([](cardfile::CardOutput& out) {
        out.write_screen_once();
        out.write_card_block("WAV", std::nullopt);
        // The block starts where its 0x21 stands, right after the 7 screen bytes, and not at 21
        // where the caller's data will go.
        EXPECT_EQ(out.block_start, 7);
    });
    EXPECT_EQ(bytes, default_screen + card_head + "WAV");
}

TEST(CardWriter, PaletteMarkerHasNoSubBlocks)
{
    const std::string bytes = written([](cardfile::CardOutput& out) { out.write_palette_marker(); });
    // Three bytes fill the tag's place; the fourth is already the terminator.
    EXPECT_EQ(bytes, default_screen + card_head + std::string("\x01\x00\x00\x00", 4));
}

TEST(CardWriter, HoldsAndWaits)
{
    // The delay is stored low byte first: 64000 is 0xFA00, hence 00 FA. No screen comes before
    // these blocks, unlike the card blocks above.
    EXPECT_EQ(written([](cardfile::CardOutput& out) { out.write_delay(64000); }),
              std::string("\x21\xF9\x04\x00\x00\xFA\x00\x00", 8));
    EXPECT_EQ(written([](cardfile::CardOutput& out) { out.write_delay(1); }),
              std::string("\x21\xF9\x04\x00\x01\x00\x00\x00", 8));
    // A wait stores a delay of zero and sets bit 1 of the flags, the GIF user input flag.
    EXPECT_EQ(written([](cardfile::CardOutput& out) { out.write_wait(); }),
              std::string("\x21\xF9\x04\x02\x00\x00\x00\x00", 8));
}

TEST(CardWriter, AnOutputBrokenOffGoesAndTheCardOfItsNameStays)
{
    ScratchDir dir;
    dir.write("CARD.VLN", "last good card");
    std::string unfinished;
    {
        cardfile::CardBuild build;
        ASSERT_TRUE(build.output().open(dir.file("CARD.VLN")));
        build.output().write_text("GIF89a");
        unfinished = build.output().pending.temp_path();
        // Seen to exist here, so that its absence below shows that the end of the build removed
        // it.
        ASSERT_TRUE(platform::file_exists(unfinished));
    }
    EXPECT_FALSE(platform::file_exists(unfinished));
    EXPECT_EQ(dir.read("CARD.VLN"), "last good card");
}

class IncludeFile : public test_support::ProgramTablesTest {};

TEST_F(IncludeFile, CopyStopsAfterTheMarkerOrTakesTheWholeFile)
{
    ScratchDir src;
    const std::string stub = std::string(300, 's') + std::string(cardfile::card_marker()) + "old card";
    src.write("STUB.EXE", stub);
    src.write("PLAIN.EXE", std::string(1000, 'p'));
    const auto include = [](const char* name, bool up_to_marker) {
        // Captures by value, since this inner function runs inside built(), when the outer call
        // and its parameters are gone.
        return [=](cardfile::CardBuild& build) {
            EXPECT_EQ(cardfile::include_file(build, name, cardfile::IncludeMode::copy, up_to_marker), 1);
        };
    };
    // The marker is 9 bytes long: 300 + 9 = 309, so the copy includes it and drops "old card".
    EXPECT_EQ(built(src.path(), include("STUB.EXE", true)), stub.substr(0, 309));
    EXPECT_EQ(built(src.path(), include("PLAIN.EXE", true)), std::string(1000, 'p'));
    EXPECT_EQ(built(src.path(), include("STUB.EXE", false)), stub);
}

} // namespace
