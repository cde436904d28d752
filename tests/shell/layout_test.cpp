#include "shell/layout.h"
#include "shell/print_size.h"

#include <gtest/gtest.h>

namespace {

using platform::Rect;
using platform::Size;

TEST(Layout, MainListFollowsTheClientArea)
{
    struct Case { Size client; int base_y; Rect list; };
    const Case cases[] = {
        // h = 8, q = 4: left 8, top 52, width w - 16, height h - 60.
        {{467, 450}, 16, Rect::of(8, 52, 451, 390)},
        // h = 7, q = 3 (integer halves of an odd base unit).
        {{300, 200}, 15, Rect::of(7, 46, 286, 147)},
        {{300, 200}, 14, Rect::of(7, 46, 286, 147)},
        // h = 10, q = 5.
        {{640, 480}, 20, Rect::of(10, 65, 620, 405)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::main_list_rect(c.client, c.base_y), c.list) << c.client.width << "x" << c.client.height;
}

TEST(Layout, CardWindowIsCentredAndNeverOffTheScreen)
{
    struct Case { Size screen; Size picture; Rect placed; };
    const Case cases[] = {
        {{1024, 768}, {640, 480}, {192, 144, 192, 144}},
        {{1024, 768}, {0, 0}, {512, 384, 512, 384}},          // no picture before the first wait
        {{800, 600}, {1000, 700}, {0, 0, 0, 0}},              // larger than the screen
        {{800, 600}, {801, 100}, {0, 250, 0, 250}},
    };
    for (const auto& c : cases) EXPECT_EQ(shell::card_window_rect(c.screen, c.picture), c.placed);
}

TEST(PrintSize, OnePicturePixelIsASixtiethOfAnInchScaledToThePageWidth)
{
    struct Case { Size picture; int dpi_x, dpi_y, page_width; Size printed; };
    const Case cases[] = {
        {{320, 200}, 300, 300, 2400, {1600, 1000}},      // fits: 5 dots per pixel
        {{320, 200}, 600, 300, 4800, {3200, 1000}},      // different resolutions across and down
        {{640, 480}, 300, 300, 2400, {2400, 1800}},      // 3200 wide -> page width, height 2400*2400/3200
        {{1200, 100}, 300, 300, 2400, {2400, 200}},      // height shrinks with the width
        {{480, 4000}, 300, 300, 2400, {2400, 20000}},    // the height may still exceed the page
        {{0, 0}, 300, 300, 2400, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::printed_size(c.picture, c.dpi_x, c.dpi_y, c.page_width), c.printed)
            << c.picture.width << "x" << c.picture.height;
}

} // namespace
