#include "scenario_fixture.h"

namespace scenario {
namespace {

TEST_F(ScenarioTest, SingleGifShowsItsPicture)
{
    write_gif("A.GIF", {solid(20, 10, red)});
    const Rendered r = render(build({"A.GIF"}));
    EXPECT_TRUE(r.report.played);
    ASSERT_GE(r.count(), 1u);
    const platform::Surface f = r.frame(0);
    EXPECT_EQ(f.width(), 20);
    EXPECT_EQ(f.height(), 10);
    EXPECT_EQ(f.at(3, 3), red);
}

} // namespace
} // namespace scenario
