// BMP files as paint programs write them (RLE8, RLE4, top-down rows) decode
// through `--decode` to the same pixels as their uncompressed bottom-up twins.

#include <gtest/gtest.h>

#include "bmp_twins.h"
#include "player/decode_command.h"
#include "gif_fixtures.h"
#include "platform/message_box.h"

using namespace codecs_test;

namespace {

TEST(BmpTwins, DecodeToTheSamePixelsAsTheirPlainTwins)
{
    if (bmp_twins::imagemagick().empty()) GTEST_SKIP() << "ImageMagick's convert not found (scripts/install-deps)";
    TempDir dir;
    const bmp_twins::Twins made = bmp_twins::make_bmp_twins(dir.path("in"));
    ASSERT_EQ(made.error, "");
    ASSERT_EQ(made.twins.size(), 4u);
    platform::BoxRecorder boxes;
    for (const bmp_twins::Twin& twin : made.twins) {
        const std::string out = dir.path("out-" + twin.name), plain = dir.path("plain-" + twin.name);
        ASSERT_EQ(player::decode_command({twin.path, out}), 0) << twin.name;
        ASSERT_EQ(player::decode_command({twin.plain_path, plain}), 0) << twin.name;
        EXPECT_EQ(read_bytes(out + "/1.bmp"), read_bytes(plain + "/1.bmp")) << twin.name;
        EXPECT_EQ(bmp_twins::shown_picture(out + "/1.bmp"), twin.drawn) << twin.name;
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

} // namespace
