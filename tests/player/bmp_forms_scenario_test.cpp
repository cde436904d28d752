// A card of BMP pictures in the forms the display expands or turns (RLE8,
// RLE4, top-down rows) plays each of them as its picture was drawn.

#include "scenario_fixture.h"

#include "bmp_twins.h"

namespace scenario {
namespace {

TEST_F(ScenarioTest, RunLengthAndTopDownBmpsPlayAsDrawn)
{
    if (bmp_twins::imagemagick().empty()) GTEST_SKIP() << "ImageMagick's convert not found (scripts/install-deps)";
    const bmp_twins::Twins made = bmp_twins::make_bmp_twins(dir.path());
    ASSERT_EQ(made.error, "");
    std::vector<std::string> playlist;
    for (const bmp_twins::Twin& twin : made.twins) {
        playlist.push_back(twin.name);
        playlist.push_back(">DELAY 1");
    }
    const Rendered r = render(build(playlist));
    EXPECT_EQ(messages(), std::vector<std::string>{});
    ASSERT_EQ(r.count(), made.twins.size());
    for (std::size_t i = 0; i < made.twins.size(); ++i) {
        EXPECT_EQ(r.times()[i], 100 * i) << made.twins[i].name;
        EXPECT_EQ(r.frame(i), made.twins[i].drawn) << made.twins[i].name;
    }
}

} // namespace
} // namespace scenario
