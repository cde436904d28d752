// The frame walk on a list of lines: where frames begin and end, what the
// replay leaves on the stage.

#include "workshop_fixture.h"

#include "composer/main_list.h"

#include "workshop/frame_walk.h"

using workshop::WalkMode;

namespace {

constexpr platform::Colour red = platform::rgb(255, 0, 0);
constexpr platform::Colour blue = platform::rgb(0, 0, 255);

using FrameWalk = WorkshopFixture;

TEST_F(FrameWalk, FirstLineOpeningADefinitionStartsOnTheFirstFrameAfterIt)
{
    picture("BG.BMP", 40, 30, red);
    picture("P1.BMP", 4, 4, blue);
    playlist({">actor DOG", "#DOG", ">pause 99", "P1.BMP", ">repeat 9999", ">end DOG", "BG.BMP", ">delay 2"});
    EXPECT_EQ(workshop::walk_frames(*stage, -1, WalkMode::step), 6);
    EXPECT_EQ(editor.frame_number, 1);
    const platform::Surface s = composed();
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.width(), 40);
    EXPECT_EQ(s.at(0, 0), red);
}

} // namespace
