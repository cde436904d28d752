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
    // The twins are made with this tool, so a machine without it skips the test and does not fail
    // it.
    if (bmp_twins::imagemagick().empty()) GTEST_SKIP() << "ImageMagick's convert not found (scripts/install-deps)";
    const bmp_twins::Twins made = bmp_twins::make_bmp_twins(dir.path());
    ASSERT_EQ(made.error, "");
    std::string playlist;
    // The order of the playlist fixes the numbers of the unpacked files, which the loop below
    // counts on.
    for (const bmp_twins::Twin& twin : made.twins) playlist += twin.name + "\r\n>delay 1\r\n";
    dir.write("BMPS.MRW", playlist);
    ASSERT_EQ(cardfile::build_command({dir.file("BMPS.MRW"), "--output", card_path()}), 0);
    expect_well_formed();

    const std::string out = dir.file("out");
    // Captured only to keep the listing out of the test's output. The exit code is asserted after
    // the capture ends, so a failure cannot leave stdout redirected.
    testing::internal::CaptureStdout();
    const int extracted = cardfile::extract_command({card_path(), out});
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(extracted, 0);
    int n = 0;
    for (const bmp_twins::Twin& twin : made.twins) {
        const std::string unpacked = out + "/" + std::to_string(++n) + "~MRW.BMP";
        // The card must carry the file's own bytes, still run-length coded or top-down, and not a
        // converted picture.
        EXPECT_EQ(platform::read_whole_file(unpacked), platform::read_whole_file(twin.path)) << twin.name;
        const std::string shown = dir.file("shown" + std::to_string(n)), plain = dir.file("plain" + std::to_string(n));
        ASSERT_EQ(player::decode_command({unpacked, shown}), 0) << twin.name;
        ASSERT_EQ(player::decode_command({twin.plain_path, plain}), 0) << twin.name;
        // The decoder writes its picture as 1.bmp in the folder it is given, so equal files mean
        // equal pixels.
        EXPECT_EQ(platform::read_whole_file(shown + "/1.bmp"), platform::read_whole_file(plain + "/1.bmp")) << twin.name;
        // Checked against the drawn picture too, since a decoder wrong in the same way for both
        // twins would pass the comparison above.
        EXPECT_EQ(bmp_twins::shown_picture(shown + "/1.bmp"), twin.drawn) << twin.name;
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

} // namespace
