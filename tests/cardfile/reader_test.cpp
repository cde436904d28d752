// The reading side: card block heads, control lines, embedded reader_files into
// temporary reader_files, the repeat bits and the reader's failure messages.
#include <gtest/gtest.h>

#include <filesystem>

#include "card_test_support.h"
#include "media.h"
#include "cardfile/card_reader.h"
#include "cardfile/file_table.h"
#include "codecs/gif_reader.h"
#include "platform/file.h"

namespace {

using cardfile::FileResult;
using cardtest::CardTest;

using media::card_block;

const std::string card_start = media::card_screen();

class Reader : public CardTest {
protected:
    // Opens `bytes` as a card positioned after the 0x21 0xFF of the block at `at`.
    platform::File open_at(const std::string& bytes, std::int64_t at)
    {
        dir.write("C.VLN", bytes);
        platform::File f = platform::File::open_read(dir.file("C.VLN"));
        f.seek(at + 2);
        return f;
    }
};

TEST_F(Reader, TellsBlockKindsApart)
{
    struct Case {
        std::string block;
        cardfile::CardBlockKind kind;
    };
    const Case cases[] = {
        {card_block("CTL", std::string(">DELAY\0", 7)), cardfile::CardBlockKind::control_line},
        {card_block(std::string("\x01\x00\x00", 3), ""), cardfile::CardBlockKind::palette_marker},
        {card_block("wAV", "x"), cardfile::CardBlockKind::embedded_file},
        // only seven letters of the identifier count
        {std::string("\x21\xFF\x0BMirawenXCTL\x02hi\x00", 17), cardfile::CardBlockKind::control_line},
        {std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\xE8\x03\x00", 19), cardfile::CardBlockKind::foreign},
    };
    for (const Case& c : cases) {
        platform::File f = open_at(c.block, 0);
        const auto head = cardfile::read_card_block_head(f);
        // A foreign block still yields a head; it is told apart by its kind, not by an empty
        // result.
        ASSERT_TRUE(head.has_value());
        EXPECT_EQ(head->kind, c.kind);
        if (c.kind == cardfile::CardBlockKind::foreign) {
            // The head stops before the sub-blocks, so skipping them must end exactly behind the
            // block: 3 + 11 + 5 = 19 bytes for the NETSCAPE one.
            EXPECT_TRUE(codecs::skip_sub_blocks(f));
            EXPECT_EQ(f.tell(), static_cast<std::int64_t>(c.block.size()));
        }
    }
}

TEST_F(Reader, ControlLineIsOneSubBlockAndItsTerminator)
{
    // The trailer byte after the block is a sentinel: if the next byte read is 0x3B, the line and
    // its terminator were consumed and nothing more.
    const std::string bytes = card_block("CTL", std::string(">TITLE \"a\"\0", 11)) + "\x3B";
    platform::File f = open_at(bytes, 0);
    ASSERT_TRUE(cardfile::read_card_block_head(f));
    EXPECT_EQ(cardfile::read_control_line(f), ">TITLE \"a\"");
    EXPECT_EQ(f.read_byte(), 0x3B);

    // a line written in two sub-blocks is read as its first; the rest is passed over
    const std::string split = card_block("CTL", std::string(300, 'Q')) + "\x3B";
    platform::File g = open_at(split, 0);
    ASSERT_TRUE(cardfile::read_card_block_head(g));
    EXPECT_EQ(cardfile::read_control_line(g), std::string(255, 'Q'));
    EXPECT_EQ(g.read_byte(), 0x3B);
}

TEST_F(Reader, EmbeddedFileBecomesANumberedTemporaryFile)
{
    const std::string bytes = card_start + card_block("TXT", "first") + card_block("WAV", "second") + "\x3B";
    const std::int64_t second_at = 13 + 14 + 7;
    platform::File f = open_at(bytes, 13);
    ASSERT_TRUE(cardfile::read_card_block_head(f));
    const auto one = cardfile::read_embedded_file(f, reader_files, 13, "TXT", false);
    ASSERT_EQ(one.result, FileResult::written);
    ASSERT_TRUE(cardfile::read_card_block_head((f.seek(second_at + 2), f)));
    const auto two = cardfile::read_embedded_file(f, reader_files, second_at, "WAV", false);
    ASSERT_EQ(two.result, FileResult::written);
    EXPECT_EQ(two.number, 2);
    EXPECT_EQ(two.tag, "WAV");
    EXPECT_EQ(two.path, dir.file("2~MRW.WAV"));
    EXPECT_EQ(dir.read("1~MRW.TXT"), "first");
    EXPECT_EQ(dir.read("2~MRW.WAV"), "second");
    EXPECT_EQ(f.read_byte(), 0x3B);

    // meeting the block again hands on the same file without writing it
    dir.write("1~MRW.TXT", "changed");
    platform::File g = open_at(bytes, 13);
    ASSERT_TRUE(cardfile::read_card_block_head(g));
    const auto again = cardfile::read_embedded_file(g, reader_files, 13, "TXT", false);
    EXPECT_EQ(again.result, FileResult::known);
    EXPECT_EQ(again.number, 1);
    EXPECT_EQ(g.tell(), second_at);
    EXPECT_EQ(dir.read("1~MRW.TXT"), "changed");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Reader, RevisitingNeedsAFileInTheTable)
{
    const std::string bytes = card_start + card_block("TXT", "data") + "\x3B";
    platform::File f = open_at(bytes, 13);
    ASSERT_TRUE(cardfile::read_card_block_head(f));
    EXPECT_EQ(cardfile::read_embedded_file(f, reader_files, 13, "TXT", true).result, FileResult::repeat_not_found);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{"Vorlin: File format error, repeat not found."});
    EXPECT_EQ(boxes.boxes()[0].style, platform::box::ok | platform::box::icon_stop);
    EXPECT_FALSE(platform::file_exists(dir.file("1~MRW.TXT")));
}

TEST_F(Reader, NinetyNineFilesAtMost)
{
    for (int i = 0; i < 99; ++i) ASSERT_EQ(reader_files.add(1000 + i, "DAT"), i + 1);
    const std::string bytes = card_start + card_block("TXT", "data") + "\x3B";
    platform::File f = open_at(bytes, 13);
    ASSERT_TRUE(cardfile::read_card_block_head(f));
    EXPECT_EQ(cardfile::read_embedded_file(f, reader_files, 13, "TXT", false).result, FileResult::max_files);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{"Vorlin: Max files exceeded."});
    EXPECT_EQ(f.read_byte(), 0x3B);   // the data was passed over
}

TEST_F(Reader, TagsThatAreNotLettersOrDigitsAreRefused)
{
    for (const std::string& tag : {std::string("/.."), std::string("a/b"), std::string("W\0V", 3), std::string("..\\")}) {
        boxes.clear();
        const std::string bytes = card_start + card_block(tag, "evil") + "\x3B";
        platform::File f = open_at(bytes, 13);
        ASSERT_TRUE(cardfile::read_card_block_head(f));
        EXPECT_EQ(cardfile::read_embedded_file(f, reader_files, 13, tag, false).result, FileResult::bad_tag);
        EXPECT_EQ(boxes.lines(), std::vector<std::string>{"Vorlin: File format error, bad file tag."});
        EXPECT_EQ(f.read_byte(), 0x3B);
    }
    EXPECT_EQ(reader_files.count(), 0);
}

TEST_F(Reader, CompressedDataIsDecodedThroughStreamMode)
{
    // one byte "A": 04 00 83 04 04 00
    const std::string a = card_start + std::string("\x21\xFF\x0BMirawen\0wAV\x04\x00\x83\x04\x04\x00\x3B", 21);
    platform::File g = open_at(a, 13);
    ASSERT_TRUE(cardfile::read_card_block_head(g));
    const auto got = cardfile::read_embedded_file(g, reader_files, 13, "wAV", false);
    EXPECT_EQ(got.result, FileResult::written);
    EXPECT_EQ(got.tag, "WAV");
    EXPECT_EQ(dir.read("1~MRW.WAV"), "A");
    EXPECT_EQ(g.read_byte(), 0x3B);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Reader, CardEndingInsideAFile)
{
    const std::string cut = card_start + std::string("\x21\xFF\x0BMirawen\0BIN\x10short", 20);
    platform::File f = open_at(cut, 13);
    ASSERT_TRUE(cardfile::read_card_block_head(f));
    EXPECT_EQ(cardfile::read_embedded_file(f, reader_files, 13, "BIN", false).result, FileResult::data_ended);
    EXPECT_FALSE(platform::file_exists(dir.file("1~MRW.BIN")));   // no partial file
}

TEST_F(Reader, RepeatBits)
{
    // file again: N must name a file in the table
    const std::string bytes = card_start + std::string("\x00\x3B", 2);
    platform::File f = open_at(bytes, 11);   // positioned at the sub-blocks after the block
    EXPECT_EQ(cardfile::file_again(f, reader_files, 1, false).result, FileResult::repeat_not_found);
    EXPECT_EQ(boxes.lines(), std::vector<std::string>{"Vorlin: File format error, repeat not found."});
    reader_files.add(40, "MID");
    f.seek(13);
    const auto again = cardfile::file_again(f, reader_files, 1, false);
    EXPECT_EQ(again.result, FileResult::known);
    EXPECT_EQ(again.path, dir.file("1~MRW.MID"));
    EXPECT_EQ(f.read_byte(), 0x3B);

    // image again: N from 1 to the count; 0 names no image
    boxes.clear();
    reader_images.add(500);
    reader_images.add(900);
    EXPECT_EQ(cardfile::image_again(reader_images, 2), 900);
    EXPECT_EQ(cardfile::image_again(reader_images, 3), std::nullopt);
    EXPECT_EQ(cardfile::image_again(reader_images, 0), std::nullopt);
    EXPECT_EQ(boxes.lines(), (std::vector<std::string>{": GIF repeat error", ": GIF repeat error"}));
}

// A sound used three times: the card holds it once, and playing the two
// repeats hands on the same temporary file without writing a new one.
TEST_F(Reader, RepeatsOfABuiltCardReuseTheirTemporaryFile)
{
    cardtest::make_wav(dir.file("DING.WAV"), 2000);
    ASSERT_EQ(build({"ding.wav", ">delay 1", "ding.wav", ">delay 1", "ding.wav"}, false), cardfile::BuildResult::built);
    const cardtest::RawCard c = card();
    const auto lines = cardtest::control_lines(c);
    ASSERT_EQ(lines.size(), 2u);
    platform::File f = platform::File::open_read(card_path());
    for (int playback = 0; playback < 2; ++playback) {
        reader_files.clear();   // a player reset: numbering starts again
        f.seek(13);
        ASSERT_EQ(f.read_byte(), 0x21);
        ASSERT_EQ(f.read_byte(), 0xFF);
        const auto head = cardfile::read_card_block_head(f);
        ASSERT_TRUE(head && head->kind == cardfile::CardBlockKind::embedded_file);
        EXPECT_EQ(head->tag_view(), "wAV");
        const auto first = cardfile::read_embedded_file(f, reader_files, 13, head->tag_view(), false);
        ASSERT_EQ(first.result, FileResult::written);
        EXPECT_EQ(first.path, dir.file("1~MRW.WAV"));
        EXPECT_EQ(dir.read("1~MRW.WAV"), dir.read("DING.WAV"));
        const auto written_at = std::filesystem::last_write_time(first.path);
        for (const std::string& line : lines) {
            ASSERT_EQ(line.substr(0, 8), ">REPFIL ");
            const std::int64_t at = std::stoll(line.substr(8));
            EXPECT_EQ(at, 13);
            f.seek(at + 2);
            const auto again_head = cardfile::read_card_block_head(f);
            ASSERT_TRUE(again_head);
            const auto again = cardfile::read_embedded_file(f, reader_files, at, again_head->tag_view(), true);
            EXPECT_EQ(again.result, FileResult::known);
            EXPECT_EQ(again.path, first.path);
        }
        EXPECT_EQ(std::filesystem::last_write_time(first.path), written_at);
        EXPECT_EQ(reader_files.count(), 1);
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(FileTable, NamesAndCapacities)
{
    using cardfile::HandOn;
    EXPECT_EQ(cardfile::hand_on_kind(cardfile::table_tag("wAV")), HandOn::sound);
    EXPECT_EQ(cardfile::hand_on_kind("REG"), HandOn::unpack_only);
    EXPECT_EQ(cardfile::hand_on_kind("BMP"), HandOn::picture);
    EXPECT_EQ(cardfile::hand_on_kind("MID"), HandOn::music);
    EXPECT_EQ(cardfile::hand_on_kind("TXT"), HandOn::media);
    EXPECT_EQ(cardfile::temp_file_name(3, "wAV"), "3~MRW.WAV");
    EXPECT_EQ(cardfile::temp_file_name(12, "TXT"), "12~MRW.TXT");
    cardfile::ImageTable images;
    for (int i = 0; i < 99; ++i) EXPECT_TRUE(images.add(i));
    EXPECT_FALSE(images.add(100));   // the 100th image is not numbered
    EXPECT_EQ(images.count(), 99);
    cardfile::FileTable files;
    EXPECT_EQ(files.add(77, "bMP"), 1);
    EXPECT_EQ(files.entry(1).tag_view(), "BMP");
    EXPECT_EQ(files.find(77), 1);
    // Zero means not found and cannot clash with a file, as numbers start at 1.
    EXPECT_EQ(files.find(78), 0);
}

} // namespace
