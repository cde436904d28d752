// The writer primitives: card blocks, holds, waits, the default screen.
#include <gtest/gtest.h>

#include "cardfile/build_state.h"
#include "cardfile/card_marker.h"
#include "cardfile/card_writer.h"
#include "cardfile/include_file.h"
#include "fixtures.h"
#include "program_tables_fixture.h"

namespace {

using cardtest::ScratchDir;

// Writes with `write` into a fresh output and returns the bytes.
template <typename Write>
std::string written(Write write)
{
    ScratchDir dir;
    EXPECT_TRUE(cardfile::open_card_output(dir.file("out")));
    write();
    // Closing comes before reading so that everything written has reached the file, and reading
    // comes before `dir` goes out of scope, which removes the directory.
    cardfile::close_card_output();
    return dir.read("out");
}

const std::string default_screen("\x00\x02\x80\x01\x70\x00\x00", 7);
const std::string card_head = std::string("\x21\xFF\x0BMirawen\0", 11);

TEST(CardWriter, ScreenDescriptorIsWrittenOnce)
{
    const std::string bytes = written([] {
        cardfile::write_screen_once();
        cardfile::write_screen_once();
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
    const std::string bytes = written([&] { cardfile::write_card_block("CTL", text); });
    ASSERT_EQ(bytes.substr(0, 7), default_screen);
    // The block call writes the screen itself when nothing has written it yet. Seven screen bytes
    // and 14 of head and tag put the first length byte at 21.
    ASSERT_EQ(bytes.substr(7, 14), card_head + "CTL");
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

// The expected lengths count the zero byte too: 300 characters make 301 bytes, split into 255 and
// 46, and 255 characters make 256, so the zero byte gets a second sub-block to itself.
INSTANTIATE_TEST_SUITE_P(Lengths, ControlLineBlocks,
                         testing::Values(LineCase{0, {1}}, LineCase{10, {11}},
                                         // the longest control line fits one sub-block
                                         LineCase{254, {255}}, LineCase{255, {255, 1}},
                                         LineCase{300, {255, 46}}));

TEST(CardWriter, HeadWithoutTextLeavesTheDataToTheCaller)
{
    const std::string bytes = written([] {
        cardfile::write_screen_once();
        cardfile::write_card_block("WAV", std::nullopt);
        // block_start is the offset of the block's 0x21, right behind the seven screen bytes, as
        // no signature is written here. The caller also has to write the terminator, which is
        // absent from the bytes expected below.
        EXPECT_EQ(cardfile::card_output().block_start, 7);
    });
    EXPECT_EQ(bytes, default_screen + card_head + "WAV");
}

TEST(CardWriter, PaletteMarkerHasNoSubBlocks)
{
    const std::string bytes = written([] { cardfile::write_palette_marker(); });
    // 01 00 00 stand where a tag would, and the fourth byte is the terminator.
    EXPECT_EQ(bytes, default_screen + card_head + std::string("\x01\x00\x00\x00", 4));
}

TEST(CardWriter, HoldsAndWaits)
{
    // The delay is stored low byte first: 64000 is 0xFA00 and gives 00 FA. A wait instead sets the
    // user input flag, 02 in the packed byte, and leaves the delay at 0. None of these calls
    // writes the screen first.
    EXPECT_EQ(written([] { cardfile::write_delay(64000); }), std::string("\x21\xF9\x04\x00\x00\xFA\x00\x00", 8));
    EXPECT_EQ(written([] { cardfile::write_delay(1); }), std::string("\x21\xF9\x04\x00\x01\x00\x00\x00", 8));
    EXPECT_EQ(written([] { cardfile::write_wait(); }), std::string("\x21\xF9\x04\x02\x00\x00\x00\x00", 8));
}

class IncludeFile : public test_support::ProgramTablesTest {};

TEST_F(IncludeFile, CopyStopsAfterTheMarkerOrTakesTheWholeFile)
{
    ScratchDir src;
    const std::string stub = std::string(300, 's') + std::string(cardfile::card_marker()) + "old card";
    src.write("STUB.EXE", stub);
    src.write("PLAIN.EXE", std::string(1000, 'p'));
    cardfile::build_state().base_dir = src.path();
    // With the last argument true the copy ends behind the marker: 300 + 9 = 309 bytes, without
    // "old card". A file that has no marker is taken whole, and false takes all 317 bytes in spite
    // of the marker.
    EXPECT_EQ(written([] { EXPECT_EQ(cardfile::include_file("STUB.EXE", cardfile::IncludeMode::copy, true), 1); }),
              stub.substr(0, 309));
    EXPECT_EQ(written([] { EXPECT_EQ(cardfile::include_file("PLAIN.EXE", cardfile::IncludeMode::copy, true), 1); }),
              std::string(1000, 'p'));
    EXPECT_EQ(written([] { EXPECT_EQ(cardfile::include_file("STUB.EXE", cardfile::IncludeMode::copy, false), 1); }),
              stub);
}

} // namespace
