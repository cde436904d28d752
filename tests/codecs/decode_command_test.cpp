// vorlin --decode IMAGE DIR: every image as DIR/N.bmp, messages on stderr.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "codecs/bmp_file.h"
#include "player/decode_command.h"
#include "codecs/picture.h"
#include "gif_fixtures.h"
#include "platform/message_box.h"

using namespace codecs_test;

namespace {

// Reads a written file back through the codecs' own loader, so the tests compare pixels and not
// file bytes. The checks are EXPECT because ASSERT can't be used in a function that returns a
// value; after a failed load the code carries on with whatever `image` holds.
platform::Surface bmp_picture(const std::string& path)
{
    auto image = std::make_unique<codecs::ImageInfo>();
    EXPECT_EQ(codecs::load_bmp(path, *image), codecs::BmpResult::loaded) << path;
    EXPECT_EQ(image->header.bit_count, 24);
    return codecs::make_device_bitmap(*image);
}

// `table` holds three bytes per colour, red first: colour 2 of colour_table(4) is bytes 6 to 8,
// (2, 253, 14).
platform::Colour table_colour(const Bytes& table, int i)
{
    return platform::rgb(table[3 * i], table[3 * i + 1], table[3 * i + 2]);
}

TEST(DecodeCommand, WritesEveryImageOfAGif)
{
    TempDir dir;
    // The first image uses the global table of 4. The second follows a graphic control block, is
    // interlaced and brings its own table of 8 with salt 9, so table, size and row order all
    // change between the two files.
    const Bytes gif = gif_head(8, 8, 4) + image_block(0, 0, 3, 2, 0, false, 2, sub_blocks(lzw_encode({0, 1, 2, 3, 3, 3}, 2))) +
                      Bytes{0x21, 0xF9, 4, 0, 50, 0, 0, 0} +
                      image_block(4, 4, 1, 3, 8, true, 3, sub_blocks(lzw_encode({5, 6, 7}, 3)), 9) + Bytes{0x3B};
    const std::string source = dir.write("anim.gif", gif);
    EXPECT_EQ(player::decode_command({source, dir.path("out")}), 0);

    const platform::Surface first = bmp_picture(dir.path("out/1.bmp"));
    ASSERT_EQ(first.width(), 3);
    ASSERT_EQ(first.height(), 2);
    // The pixels 0 1 2 3 3 3 fill rows of three, so (2, 0) is the third and (0, 1) the fourth. A
    // picture left upside down would fail both checks.
    EXPECT_EQ(first.at(2, 0), table_colour(colour_table(4), 2));
    EXPECT_EQ(first.at(0, 1), table_colour(colour_table(4), 3));
    // Interlaced rows 0, 2, 1 as stored: 5 is row 0, 6 row 2, 7 row 1.
    const platform::Surface second = bmp_picture(dir.path("out/2.bmp"));
    ASSERT_EQ(second.width(), 1);
    ASSERT_EQ(second.height(), 3);
    const Bytes local = colour_table(8, 9);
    EXPECT_EQ(second.at(0, 0), table_colour(local, 5));
    EXPECT_EQ(second.at(0, 1), table_colour(local, 7));
    EXPECT_EQ(second.at(0, 2), table_colour(local, 6));
    EXPECT_FALSE(platform::file_exists(dir.path("out/3.bmp")));
}

TEST(DecodeCommand, WritesTheOnePictureOfABmp)
{
    TempDir dir;
    platform::Surface s(3, 2);
    s.set(2, 1, platform::rgb(1, 2, 3));
    codecs::CapturedImage c;
    ASSERT_EQ(codecs::capture_bitmap(s, c), codecs::CaptureResult::captured);
    ASSERT_TRUE(codecs::write_bmp_file(dir.path("in.bmp"), c));
    EXPECT_EQ(player::decode_command({dir.path("in.bmp"), dir.path("out")}), 0);
    EXPECT_EQ(bmp_picture(dir.path("out/1.bmp")), s);
}

TEST(DecodeCommand, FailuresPrintThePlayersMessagesAndExitNonZero)
{
    TempDir dir;
    platform::BoxRecorder boxes;
    EXPECT_EQ(player::decode_command({dir.path("missing.gif"), dir.path("out")}), 1);
    EXPECT_EQ(boxes.lines(),
              (std::vector<std::string>{"GIF Loader: Unable to open error in : " + dir.path("missing.gif")}));
    boxes.clear();

    // The head and table are whole, so the run gets as far as the first block byte, and 0x99
    // starts no known block. With no image written the exit code is 1.
    const std::string bad = dir.write("bad.gif", gif_head(2, 2, 4) + Bytes{0x99});
    EXPECT_EQ(player::decode_command({bad, dir.path("out")}), 1);
    EXPECT_EQ(boxes.lines(), (std::vector<std::string>{"GIF Loader: Unknown block error in : " + bad}));
    boxes.clear();

    // A later broken image does not make the run fail: the first was written.
    const std::string later = dir.write(
        "later.gif", gif_head(2, 1, 4) + image_block(0, 0, 2, 1, 0, false, 2, sub_blocks(lzw_encode({1, 2}, 2))) +
                         Bytes{0x2C, 0, 0});
    EXPECT_EQ(player::decode_command({later, dir.path("later")}), 0);
    EXPECT_TRUE(platform::file_exists(dir.path("later/1.bmp")));
    EXPECT_EQ(boxes.lines(), (std::vector<std::string>{"GIF Loader: Image descriptor length error in : " + later}));
    boxes.clear();

    EXPECT_EQ(player::decode_command({dir.path("missing.bmp"), dir.path("out")}), 1);
    EXPECT_EQ(boxes.lines(), (std::vector<std::string>{"GIF Loader: Unable to open error in : " + dir.path("missing.bmp")}));
    // A missing argument gives 2, kept apart from the 1 of an image that can't be read.
    EXPECT_EQ(player::decode_command({"only-one"}), 2);
}

TEST(DecodeCommand, DefaultHandlerPrintsCaptionAndText)
{
    TempDir dir;
    // No BoxRecorder is alive here, so the message goes the default way to stderr.
    testing::internal::CaptureStderr();
    EXPECT_EQ(player::decode_command({dir.path("none.gif"), dir.path("out")}), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "GIF Loader: Unable to open error in : " + dir.path("none.gif") + "\n");
}

} // namespace

namespace {

// A GIF of two 3 x 2 images.
Bytes two_images()
{
    return gif_head(8, 8, 4) + image_block(0, 0, 3, 2, 0, false, 2, sub_blocks(lzw_encode({0, 1, 2, 3, 3, 3}, 2))) +
           image_block(0, 0, 3, 2, 0, false, 2, sub_blocks(lzw_encode({3, 2, 1, 0, 0, 0}, 2))) + Bytes{0x3B};
}

} // namespace

TEST(DecodeCommand, WritesOnlyIntoTheFolderAsNamedAndReplacesLinks)
{
    TempDir dir;
    const std::string source = dir.write("two.gif", two_images());
    std::filesystem::create_directories(dir.path("elsewhere"));
    const std::string victim = dir.write("victim", Bytes{'v'});
    // Two folders whose names differ only in case: the lower-case one is a link to `elsewhere`,
    // the upper-case one is real and already holds 1.bmp as a link to `victim`. Both can exist
    // only where file names are case-sensitive.
    std::filesystem::create_directory_symlink(dir.path("elsewhere"), dir.path("outdir"));
    std::filesystem::create_directories(dir.path("OUTDIR"));
    std::filesystem::create_symlink(victim, dir.path("OUTDIR/1.bmp"));

    platform::BoxRecorder boxes;
    EXPECT_EQ(player::decode_command({source, dir.path("OUTDIR")}), 0);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path("elsewhere")));
    // Still the single byte 'v': writing through the old link would have put a whole BMP here.
    EXPECT_EQ(std::filesystem::file_size(victim), 1u);
    EXPECT_FALSE(std::filesystem::is_symlink(dir.path("OUTDIR/1.bmp")));
    EXPECT_EQ(bmp_picture(dir.path("OUTDIR/1.bmp")).width(), 3);
    EXPECT_TRUE(std::filesystem::exists(dir.path("OUTDIR/2.bmp")));
}

TEST(DecodeCommand, RefusesWhatIsNotARegularFile)
{
    TempDir dir;
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here, so a command that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo(dir.path("pipe.gif").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path("folder.gif"));
    platform::BoxRecorder boxes;
    for (const char* name : {"pipe.gif", "folder.gif"}) {
        boxes.clear();
        EXPECT_EQ(player::decode_command({dir.path(name), dir.path("out")}), 1) << name;
        EXPECT_EQ(boxes.lines(), (std::vector<std::string>{"GIF Loader: Unable to open error in : " + dir.path(name)}));
    }
}

TEST(DecodeCommand, StopsAtTheCapOnWhatItWrites)
{
    TempDir dir;
    const std::string source = dir.write("two.gif", two_images());
    platform::BoxRecorder boxes;
    // one 3 x 2 picture is 54 + 2 rows of 12 bytes
    EXPECT_EQ(player::decode_command({source, dir.path("out")}, 54 + 24 + 50), 1);
    EXPECT_EQ(boxes.lines(), (std::vector<std::string>{dir.path("out/2.bmp") + ": " + std::string(player::decode_cap_text)}));
    EXPECT_TRUE(std::filesystem::exists(dir.path("out/1.bmp")));
    EXPECT_FALSE(std::filesystem::exists(dir.path("out/2.bmp")));
}
