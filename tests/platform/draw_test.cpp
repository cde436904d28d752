// Software drawing: clipping, lines, colour-keyed copies, stretching with
// mirroring, and indexed pictures through palettes.
#include "platform/draw.h"
#include "platform/palette.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Area;
using platform::Colour;
using platform::Point;
using platform::Rect;
using platform::Surface;

namespace {

constexpr Colour red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF, white = 0xFFFFFF, black = 0;

// A surface as rows of letters, for assertions that show the picture.
std::vector<std::string> picture(const Surface& s)
{
    std::vector<std::string> rows;
    for (int y = 0; y < s.height(); ++y) {
        std::string r;
        for (int x = 0; x < s.width(); ++x) {
            const Colour c = s.at(x, y);
            r += c == red ? 'R' : c == green ? 'G' : c == blue ? 'B' : c == white ? 'W' : c == black ? '.' : '?';
        }
        rows.push_back(r);
    }
    return rows;
}

// Columns 0..3 of width 4: R G B W, rows alike.
Surface stripes(int height)
{
    Surface s(4, height);
    for (int y = 0; y < height; ++y) {
        s.set(0, y, red);
        s.set(1, y, green);
        s.set(2, y, blue);
        s.set(3, y, white);
    }
    return s;
}

TEST(Draw, RectanglesAndLinesClipToTheSurface)
{
    Surface s(5, 4);
    platform::fill_rect(s, Rect{-3, -3, 2, 2}, red);
    platform::frame_rect(s, Rect{1, 1, 5, 4}, blue);
    EXPECT_EQ(picture(s), (std::vector<std::string>{"RR...", "RBBBB", ".B..B", ".BBBB"}));

    Surface l(5, 3);
    platform::draw_line(l, Point{0, 0}, Point{4, 2}, green);      // end point not drawn
    platform::draw_line(l, Point{-100000, 1}, Point{100000, 1}, white);
    EXPECT_EQ(picture(l), (std::vector<std::string>{"G....", "WWWWW", "...G."}));
}

TEST(Draw, CopySkipsExactlyTheTransparentColour)
{
    Surface src = stripes(1);
    src.set(1, 0, 0x00FE00);   // one step from green: not transparent
    Surface dst(6, 1, black);
    platform::copy(dst, Point{1, 0}, src, Rect{0, 0, 4, 1}, white);
    EXPECT_EQ(picture(dst), (std::vector<std::string>{".R?B.."}));
    // Off the edges on both sides, source rectangle larger than the source.
    Surface small(2, 1, black);
    platform::copy(small, Point{-1, 0}, src, Rect{-5, -5, 50, 50});
    EXPECT_EQ(picture(small), (std::vector<std::string>{".."}));
    platform::copy(small, Point{-1, 0}, src, Rect{0, 0, 4, 1});
    EXPECT_EQ(picture(small).front().substr(1), "B");
}

TEST(Draw, StretchZoomsAndMirrorsByTheSignOfTheArea)
{
    struct Case {
        const char* name;
        Area to;
        std::vector<std::string> expected;
    } cases[] = {
        {"same size", {0, 0, 4, 1}, {"RGBW...."}},
        {"doubled", {0, 0, 8, 1}, {"RRGGBBWW"}},
        {"halved", {0, 0, 2, 1}, {"RB......"}},
        {"mirrored from x back", {4, 0, -4, 1}, {"WBGR...."}},
        {"mirrored and doubled", {8, 0, -8, 1}, {"WWBBGGRR"}},
        {"mirror partly left of the surface", {2, 0, -4, 1}, {"GR......"}},
        {"zero width draws nothing", {3, 0, 0, 1}, {"........"}},
    };
    for (const auto& c : cases) {
        Surface dst(8, 1, black);
        platform::stretch(dst, c.to, stripes(1), Rect{0, 0, 4, 1});
        EXPECT_EQ(picture(dst), c.expected) << c.name;
    }
}

TEST(Draw, ZoomedActorOfFortyByThirtyGrowsAndMirrorsAboutItsCentre)
{
    // An actor at (50, 40) of 40 x 30 with zoom (10, 10) covers 60 x 50 from
    // (40, 30); with zoom (-30, 0) it is 20 wide, mirrored, from (60, 40).
    Surface pose(40, 30, red);
    for (int y = 0; y < 30; ++y) pose.set(0, y, blue);   // left edge blue
    Surface stage(200, 150, black);
    platform::stretch(stage, Area{50 - 10, 40 - 10, 40 + 20, 30 + 20}, pose, Rect{0, 0, 40, 30});
    EXPECT_EQ(stage.at(39, 30), black);
    EXPECT_EQ(stage.at(40, 30), blue);
    EXPECT_EQ(stage.at(99, 79), red);
    EXPECT_EQ(stage.at(100, 79), black);
    EXPECT_EQ(stage.at(99, 80), black);

    Surface mirrored(200, 150, black);
    platform::stretch(mirrored, Area{50 + 30, 40, 40 - 60, 30}, pose, Rect{0, 0, 40, 30});
    EXPECT_EQ(mirrored.at(59, 40), black);
    EXPECT_EQ(mirrored.at(60, 40), red);
    EXPECT_EQ(mirrored.at(79, 40), blue);   // the left edge now on the right
    EXPECT_EQ(mirrored.at(80, 40), black);
}

TEST(Draw, StretchKeysTransparencyAndFlipsUpsideDown)
{
    Surface src(1, 3);
    src.set(0, 0, red);
    src.set(0, 1, white);
    src.set(0, 2, blue);
    Surface dst(1, 6, green);
    platform::stretch(dst, Area{0, 6, 1, -6}, src, Rect{0, 0, 1, 3}, white);
    EXPECT_EQ(picture(dst), (std::vector<std::string>{"B", "B", "G", "G", "R", "R"}));
}

TEST(Palette, IndexedPicturesBecomeTrueColourWithinTheTable)
{
    const std::uint8_t rgb[] = {255, 0, 0, 0, 0, 255};
    const platform::Palette pal = platform::palette_from_rgb(rgb, 2);
    EXPECT_EQ(pal.count, 2);
    // Two rows of four, stride 4, stored bottom-up; index 200 is past the count.
    const std::uint8_t indices[] = {1, 1, 1, 1, 0, 1, 200, 0};
    const Surface s = platform::to_surface({indices, 3, 2, 4, true}, pal);
    EXPECT_EQ(picture(s), (std::vector<std::string>{"RB.", "BBB"}));
    EXPECT_TRUE(platform::to_surface({nullptr, 3, 2, 4, false}, pal).empty());
}

} // namespace
