// Attaching pictures: a background sizes and centres the window, an actor
// has what it covered and what it covers redrawn.

#include "stage_fixture.h"

#include "player/stage.h"

#include "platform/file.h"
#include "platform/private_dir.h"

#include <string>

using namespace player;
using platform::Rect;
using stage_test::picture_of;

namespace {

class StageWindow : public stage_test::StageTest {
protected:
    void show_background(int width, int height)
    {
        set_actor_picture(player_, 0, picture_of(width, height, platform::rgb(1, 2, 3)), {width, height});
    }
    void show_actor(int n, int x, int y, int zoom_x = 0, int zoom_y = 0)
    {
        Actor& a = actors().slot[static_cast<std::size_t>(n)];
        a.x = static_cast<std::int16_t>(x);
        a.y = static_cast<std::int16_t>(y);
        a.zoom_x = static_cast<std::int16_t>(zoom_x);
        a.zoom_y = static_cast<std::int16_t>(zoom_y);
        set_actor_picture(player_, n, picture_of(20, 10, platform::rgb(9, 9, 9)), {20, 10});
    }
    Actor& actor(int n) { return actors().slot[static_cast<std::size_t>(n)]; }
};

TEST_F(StageWindow, ABackgroundSizesTheClientAreaAndCentresTheWindow)
{
    headless_->set_screen_size({1024, 768});
    const Rect before = platform::window_rect(window_);
    const Rect client_before = platform::client_rect(window_);
    const int frame_x = before.width() - client_before.width();
    const int frame_y = before.height() - client_before.height();

    show_background(300, 200);
    EXPECT_EQ(platform::client_rect(window_), Rect::of(0, 0, 300, 200));
    // Playing: a little up and to the left of the centre.
    EXPECT_EQ(platform::window_rect(window_), Rect::of((1024 - 300) / 2 - 4, (768 - 200) / 2 - 16,
                                                       300 + frame_x, 200 + frame_y));
    EXPECT_EQ(run().stage_width, 300);
    EXPECT_EQ(run().stage_height, 200);
    EXPECT_EQ(paints().back(), Rect::of(0, 0, 300, 200));

    // A new background of the same size leaves the window where the user put it.
    platform::move_window(window_, Rect::of(5, 6, 300 + frame_x, 200 + frame_y), false);
    paints();
    show_background(300, 200);
    EXPECT_EQ(platform::window_rect(window_).left, 5);
    EXPECT_EQ(platform::window_rect(window_).top, 6);
    EXPECT_EQ(paints().back(), Rect::of(0, 0, 300, 200));
}

// A background sizes the client area exactly, but never below the smallest
// window that keeps the frame's buttons in reach; the stage keeps the
// picture's size either way.
TEST_F(StageWindow, AWindowWithoutASizeGetsTheBackgroundsSizeOrTheSmallest)
{
    struct Case {
        platform::Size picture;
        platform::Size client;
    };
    for (const Case c : {Case{{300, 200}, {300, 200}}, Case{{13, 13}, {200, 80}}, Case{{300, 50}, {300, 80}},
                         Case{{150, 200}, {200, 200}}, Case{{200, 80}, {200, 80}}}) {
        SCOPED_TRACE(std::to_string(c.picture.width) + "x" + std::to_string(c.picture.height));
        // As the first start leaves it: centred, with no width and height.
        platform::move_window(window_, Rect::of(400, 300, 0, 0), false);
        run().stage_width = 0;
        run().stage_height = 0;
        show_background(c.picture.width, c.picture.height);
        EXPECT_EQ(platform::client_rect(window_), Rect::of(0, 0, c.client.width, c.client.height));
        EXPECT_EQ(stage_size(player_), c.picture);
    }
}

TEST_F(StageWindow, ABackgroundLargerThanTheScreenStartsAtItsCorner)
{
    headless_->set_screen_size({640, 480});
    stage_.list = false;
    show_background(800, 600);
    const Rect r = platform::window_rect(window_);
    EXPECT_EQ(r.left, -4);
    EXPECT_EQ(r.top, -16);
    headless_->set_screen_size({1024, 768});
}

TEST_F(StageWindow, TheFrameEditorKeepsTheWindowsPlace)
{
    stage_.frame_editor = true;
    const Rect before = platform::window_rect(window_);
    show_background(240, 90);
    EXPECT_EQ(platform::window_rect(window_).left, before.left);
    EXPECT_EQ(platform::window_rect(window_).top, before.top);
    EXPECT_EQ(platform::client_rect(window_), Rect::of(0, 0, 240, 90));
}

TEST_F(StageWindow, AnActorRedrawsItsOldAndNewRectangle)
{
    show_background(200, 100);
    show_actor(1, 10, 10);
    paints();
    // The old rectangle spans 10, 10 to 30, 20 and the new one 50, 20 to 70, 30; their union is
    // 10, 10 to 70, 30.
    show_actor(1, 50, 20);
    // The headless window paints the union of what was invalidated.
    EXPECT_EQ(paints(), std::vector<Rect>{Rect(10, 10, 70, 30)});
    const Actor& a = actors().slot[1];
    EXPECT_EQ(Rect(a.left, a.top, a.right, a.bottom), Rect::of(50, 20, 20, 10));
}

TEST_F(StageWindow, AZoomThatLeavesTheRectangleRedrawsTheWholeWindowOnceMore)
{
    // The pose is 20 x 10. Zoom -10 -5 brings it to exactly 0 x 0 and still counts as within; one
    // step further, -11 or -6, makes a side 20 - 22 or 10 - 12 = -2, and a negative size calls for
    // the whole window.
    struct Case {
        const char* name;
        int zoom_x, zoom_y;
        bool whole;
    } cases[] = {
        {"growing", 2, 0, true},
        {"shrinking within", -10, -5, false},
        {"mirrored beyond", -11, 0, true},
        {"flipped beyond", 0, -6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Actor clears the flags and the rectangle that the previous case left in the slot.
        actors().slot[1] = Actor{};
        show_background(200, 100);
        show_actor(1, 10, 10, c.zoom_x, c.zoom_y);
        paints();
        show_actor(1, 10, 10, c.zoom_x, c.zoom_y);
        EXPECT_EQ(paints().back(), c.whole ? Rect(0, 0, 200, 100) : Rect::of(10, 10, 20, 10));
        // Back to no zoom: the whole window once more for what was drawn outside.
        show_actor(1, 10, 10);
        EXPECT_EQ(paints().back(), c.whole ? Rect(0, 0, 200, 100) : Rect::of(10, 10, 20, 10));
        // The whole window is redrawn only once after the zoom ends: this second attachment
        // without zoom follows one that drew nothing outside.
        show_actor(1, 10, 10);
        EXPECT_EQ(paints().back(), Rect::of(10, 10, 20, 10));
    }
}

} // namespace

namespace {

// A 24-bit BMP file of one colour, written byte by byte.
std::string write_bmp(const std::string& path, int width, int height, platform::Colour c)
{
    // BMP rows are padded to a multiple of four bytes: 12 pixels take 36 and need none, 5 pixels
    // would take 15 and be padded to 16.
    const int stride = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixels = static_cast<std::uint32_t>(stride * height);
    std::string b;
    auto put16 = [&](unsigned v) { b += char(v & 0xFF); b += char((v >> 8) & 0xFF); };
    // BMP numbers are little-endian, so the low half goes first here and the low byte first in
    // put16.
    auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF); put16(v >> 16); };
    b += "BM";
    // Pixels begin at 54, after the 14-byte file header and the 40-byte info header.
    put32(54 + pixels); put32(0); put32(54);
    put32(40); put32(static_cast<std::uint32_t>(width)); put32(static_cast<std::uint32_t>(height));
    put16(1); put16(24); put32(0); put32(pixels); put32(2835); put32(2835); put32(0); put32(0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A 24-bit BMP stores each pixel as blue, green, red. Its rows run from the bottom up,
            // which makes no difference with a single colour.
            b += char(platform::blue_of(c));
            b += char(platform::green_of(c));
            b += char(platform::red_of(c));
        }
        b.append(static_cast<std::size_t>(stride - width * 3), '\0');
    }
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(platform::write_whole_file(path, b));
    return path;
}

TEST_F(StageWindow, AnImageFileIsPlacedAsAnActor)
{
    const platform::PrivateDir dir = platform::PrivateDir::make("vorlin-stage-");
    ASSERT_TRUE(dir.is_made());
    const std::string path = write_bmp(dir.path() + "/PLACE.BMP", 12, 7, platform::rgb(10, 200, 30));
    show_background(100, 80);
    actor(3).moves = "1 1";
    place_actor_file(player_, 3, path, 10, 20, 1, 2);
    platform::delete_file(path);

    const Actor& a = actor(3);
    ASSERT_TRUE(a.shows_picture());
    EXPECT_EQ(a.picture.bitmap.at(0, 0), platform::rgb(10, 200, 30));
    EXPECT_EQ(Rect(a.left, a.top, a.right, a.bottom), Rect::of(10, 20, 12, 7));
    EXPECT_EQ(a.flags & ~actor_flag::outside, actor_flag::running);   // its zoom draws outside
    EXPECT_EQ(a.zoom_x, 1);
    EXPECT_EQ(a.zoom_y, 2);
    EXPECT_EQ(player_state().current_thread, 3);

    // A file that is not there leaves the actor without a picture.
    place_actor_file(player_, 3, path, 0, 0, 0, 0);
    EXPECT_FALSE(actor(3).shows_picture());
}

} // namespace
