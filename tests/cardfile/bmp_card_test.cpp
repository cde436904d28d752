// A card carries BMP files in the forms the display takes (RLE8, RLE4,
// top-down rows): built from a playlist and unpacked as the player unpacks
// them, each decodes to the pixels of its plain twin.
#include <gtest/gtest.h>

#include "bmp_twins.h"
#include "card_test_support.h"
#include "cardfile/batch_commands.h"
#include "player/decode_command.h"
#include "platform/file.h"

namespace {

class BmpCard : public cardtest::CardTest {};

TEST_F(BmpCard, RunLengthAndTopDownBmpsComeOutOfTheCardAsTheyWent)
{
    if (bmp_twins::imagemagick().empty()) GTEST_SKIP() << "ImageMagick's convert not found (scripts/install-deps)";
    const bmp_twins::Twins made = bmp_twins::make_bmp_twins(dir.path());
    ASSERT_EQ(made.error, "");
    std::string playlist;
    for (const bmp_twins::Twin& twin : made.twins) playlist += twin.name + "\r\n>delay 1\r\n";
    dir.write("BMPS.MRW", playlist);
    ASSERT_EQ(cardfile::build_command({dir.file("BMPS.MRW"), "--output", card_path()}), 0);
    expect_well_formed();

    const std::string out = dir.file("out");
    testing::internal::CaptureStdout();
    const int extracted = cardfile::extract_command({card_path(), out});
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(extracted, 0);
    int n = 0;
    for (const bmp_twins::Twin& twin : made.twins) {
        const std::string unpacked = out + "/" + std::to_string(++n) + "~MRW.BMP";
        EXPECT_EQ(platform::read_whole_file(unpacked), platform::read_whole_file(twin.path)) << twin.name;
        const std::string shown = dir.file("shown" + std::to_string(n)), plain = dir.file("plain" + std::to_string(n));
        ASSERT_EQ(player::decode_command({unpacked, shown}), 0) << twin.name;
        ASSERT_EQ(player::decode_command({twin.plain_path, plain}), 0) << twin.name;
        EXPECT_EQ(platform::read_whole_file(shown + "/1.bmp"), platform::read_whole_file(plain + "/1.bmp")) << twin.name;
        EXPECT_EQ(bmp_twins::shown_picture(shown + "/1.bmp"), twin.drawn) << twin.name;
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

// --decode writes the GIF images of a file; when it writes none, or the
// stream stops early, it says why and fails.
TEST_F(BmpCard, DecodeSaysWhyWhenACardGivesNoGifImage)
{
    cardtest::make_bmp(dir.file("A.BMP"), 8, 6, 16);
    cardtest::make_gif(dir.file("G.GIF"), {});
    dir.write("BMPS.MRW", "a.bmp\r\n>delay 1\r\n");
    ASSERT_EQ(cardfile::build_command({dir.file("BMPS.MRW"), "--output", card_path()}), 0);
    dir.write("GIFS.MRW", ">delay 1\r\ng.gif\r\n>delay 1\r\n");
    ASSERT_EQ(cardfile::build_command({dir.file("GIFS.MRW"), "--output", dir.file("GIFS.VLN")}), 0);
    const std::string gifs = dir.read("GIFS.VLN");
    // Cut inside the control block before the image.
    dir.write("CUT.VLN", gifs.substr(0, 16));
    dir.write("hello.txt", "hello\n");
    struct Case { std::string file; int status; std::string message; };
    for (const Case& c : {Case{card_path(), 1,
                               card_path() + ": Above file holds no GIF image; embedded BMP pictures are unpacked by vorlin --extract."},
                          Case{dir.file("CUT.VLN"), 1, dir.file("CUT.VLN") + ": Above file ends before its trailer."},
                          Case{dir.file("hello.txt"), 1, dir.file("hello.txt") + ": Above file is not a GIF or BMP picture."},
                          Case{dir.file("GIFS.VLN"), 0, ""}}) {
        SCOPED_TRACE(c.file);
        boxes.clear();
        EXPECT_EQ(player::decode_command({c.file, dir.file("out")}), c.status);
        EXPECT_EQ(boxes.lines(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    }
}

} // namespace
