// Drawing actors with their transparent colour and zoom, and composing the
// stage from background, draw actors, actors and text.

#include "stage_fixture.h"
#include "surface_extent.h"

#include "player/mouse_input.h"
#include "player/stage.h"

#include "platform/draw.h"

#include <optional>

using namespace player;
using platform::Colour;
using platform::rgb;
using stage_test::picture_of;

namespace {

// Checks pixels on an off-screen surface, filled either by calling draw_actor directly or by
// letting compose_stage build the stage from the global actor and text tables. The direct tests
// hand over a picture, a rectangle, an actor number and a zoom; the number matters because the
// transparent colour is read from that actor's slot. The composition tests fill slots through
// place() and then read points where the layers overlap, so that the colour found tells which
// layer won. The tables are shared state, so the tests rely on the fixture to empty them first.
constexpr Colour red = rgb(200, 0, 0);
constexpr Colour blue = rgb(0, 0, 200);
constexpr Colour green = rgb(0, 160, 0);
constexpr Colour magenta = rgb(255, 0, 255);

using pixels::extent_of;

// An actor's picture: a blue body with a one-pixel frame of `edge` and a
// green band at its left, so both the colour key and mirroring show.
codecs::Picture pose(int width, int height, Colour edge)
{
    codecs::Picture p = picture_of(width, height, blue);
    platform::frame_rect(p.bitmap, platform::Rect::of(0, 0, width, height), edge);
    // The band starts at 1, 1 and is height - 2 tall, so it never overwrites the frame: in a 20 x
    // 10 pose it covers columns 1 to 3 and rows 1 to 8.
    platform::fill_rect(p.bitmap, platform::Rect::of(1, 1, 3, height - 2), green);
    return p;
}

class StageDraw : public stage_test::StageTest {
protected:
    void place(int n, codecs::Picture p, int x, int y, int zoom_x = 0, int zoom_y = 0)
    {
        Actor& a = actors().slot[static_cast<std::size_t>(n)];
        a.x = static_cast<std::int16_t>(x);
        a.y = static_cast<std::int16_t>(y);
        a.zoom_x = static_cast<std::int16_t>(zoom_x);
        a.zoom_y = static_cast<std::int16_t>(zoom_y);
        const platform::Size size{p.bitmap.width(), p.bitmap.height()};
        a.flags |= actor_flag::running;
        // In use before its first picture, as >START makes it.
        actors().highest = std::max(actors().highest, n);
        set_actor_picture(player_, n, std::move(p), size);
    }

    // The stage composed into a picture of its size, as the window's pixels are
    // while a card plays; nothing when there is no stage to show.
    std::optional<platform::Surface> composed()
    {
        const platform::Size size = stage_size(player_);
        platform::Surface target(size.width, size.height, platform::Unfilled{});
        if (!compose_stage(player_, target)) return std::nullopt;
        return target;
    }
};

TEST_F(StageDraw, OnlyTheExactTransparentColourIsSeeThrough)
{
    struct Case {
        const char* name;
        Colour key;
        Colour edge;
        bool edge_shows;
    } cases[] = {
        {"white by default", white, white, false},
        {"almost white is drawn", white, rgb(254, 255, 255), true},
        {"magenta key hides magenta", magenta, magenta, false},
        {"magenta key draws white", magenta, white, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        actors().slot[1].transparent = c.key;
        platform::Surface stage(60, 40, red);
        draw_actor(player_, stage, pose(20, 10, c.edge), 5, 5, 20, 10, 1, 0, 0);
        EXPECT_EQ(stage.at(5, 5), c.edge_shows ? c.edge : red);
        EXPECT_EQ(stage.at(24, 14), c.edge_shows ? c.edge : red);
        EXPECT_EQ(stage.at(6, 6), green);
        EXPECT_EQ(stage.at(10, 8), blue);
        EXPECT_EQ(stage.at(4, 5), red);
    }
}

TEST_F(StageDraw, TheBackgroundIsNeverDrawnTransparently)
{
    platform::Surface stage(30, 20, red);
    draw_actor(player_, stage, picture_of(30, 20, white), 0, 0, 30, 20, 0, 5, 5);
    EXPECT_EQ(stage, platform::Surface(30, 20, white));
}

TEST_F(StageDraw, ZoomWidensOnEachSideAndNegativeSizesMirror)
{
    struct Case {
        const char* name;
        int zoom_x, zoom_y;
        platform::Rect drawn;   // where the blue body and its frame land
        bool mirrored;
    } cases[] = {
        {"no zoom", 0, 0, platform::Rect::of(50, 40, 40, 30), false},
        {"10 10 on 40 x 30 is 60 x 50", 10, 10, platform::Rect::of(40, 30, 60, 50), false},
        {"-30 0 on 40 wide is 20 wide, mirrored", -30, 0, platform::Rect::of(60, 40, 20, 30), true},
        {"-10 -5 shrinks", -10, -5, platform::Rect::of(60, 45, 20, 20), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        actors().slot[2].transparent = white;
        platform::Surface stage(140, 110, red);
        draw_actor(player_, stage, pose(40, 30, magenta), 50, 40, 40, 30, 2, c.zoom_x, c.zoom_y);
        const platform::Rect covered = extent_of(stage, magenta);
        EXPECT_EQ(covered, c.drawn);
        // The green band lies on the left, or on the right when mirrored.
        const platform::Rect g = extent_of(stage, green);
        ASSERT_FALSE(g.empty());
        if (c.mirrored)
            EXPECT_GT(g.left - c.drawn.left, c.drawn.right - g.right);
        else
            EXPECT_LT(g.left - c.drawn.left, c.drawn.right - g.right);
    }
}

TEST_F(StageDraw, NoPictureDrawsNothing)
{
    platform::Surface stage(10, 10, red);
    draw_actor(player_, stage, codecs::Picture{}, 0, 0, 10, 10, 1, 0, 0);
    draw_actor(player_, stage, picture_of(10, 10, blue), 0, 0, 10, 10, 25, 0, 0);
    EXPECT_EQ(stage, platform::Surface(10, 10, red));
}

TEST_F(StageDraw, ActorsLieOverTheBackgroundByNumberAndDrawActorsUnderAll)
{
    place(0, picture_of(80, 60, red), 0, 0);
    place(3, picture_of(20, 20, green), 10, 10);
    place(1, picture_of(20, 20, blue), 20, 20);   // under actor 3 where they meet
    place(2, picture_of(20, 20, magenta), 5, 5);
    actors().slot[2].flags |= actor_flag::draw;      // under every other actor

    auto stage = composed();
    ASSERT_TRUE(stage);
    ASSERT_EQ(stage->width(), 80);
    ASSERT_EQ(stage->height(), 60);
    EXPECT_EQ(stage->at(0, 0), red);
    EXPECT_EQ(stage->at(6, 6), magenta);
    EXPECT_EQ(stage->at(12, 12), green);    // actor 3 over the draw actor 2
    EXPECT_EQ(stage->at(25, 25), green);    // actor 3 over actor 1
    EXPECT_EQ(stage->at(35, 35), blue);
    // Composing leaves the background as it was: actor 2 has not moved since
    // it became a draw actor, so it has left no trail yet.
    EXPECT_EQ(actors().slot[0].picture.bitmap.at(6, 6), red);
}

TEST_F(StageDraw, ADrawActorsTrailStaysInTheBackground)
{
    place(0, picture_of(80, 60, red), 0, 0);
    actors().slot[1].flags |= actor_flag::draw;
    place(1, picture_of(10, 10, blue), 0, 0);
    ASSERT_TRUE(composed());

    actors().slot[1].x = 40;
    reattach_actor_picture(player_, 1);
    auto stage = composed();
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->at(5, 5), blue);      // where it was
    EXPECT_EQ(stage->at(45, 5), blue);     // where it is
    EXPECT_EQ(stage->at(25, 5), red);
    EXPECT_EQ(actors().slot[0].picture.bitmap.at(5, 5), blue);

    // An ordinary actor leaves nothing behind.
    actors().slot[1].flags &= static_cast<std::uint8_t>(~actor_flag::draw);
    actors().slot[1].x = 60;
    reattach_actor_picture(player_, 1);
    stage = composed();
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->at(65, 5), blue);
    EXPECT_EQ(actors().slot[0].picture.bitmap.at(65, 5), red);
}

// The trail holds every place a draw actor was shown, moved by the card
// (>MOVE), by a new pose or by the mouse, however often the stage was
// composed in between: after every move, after some, or only at the end.
TEST_F(StageDraw, ADrawActorsTrailDoesNotDependOnHowOftenTheStageIsComposed)
{
    struct Case {
        const char* name;
        int compose_every;   // moves between compositions; 0: none before the end
    } cases[] = {{"after every move", 1}, {"after every other move", 2}, {"only at the end", 0}};
    std::optional<platform::Surface> first;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        actors().clear();
        place(0, picture_of(100, 40, red), 0, 0);
        actors().slot[1].flags |= actor_flag::draw | actor_flag::grabbable;
        place(1, picture_of(10, 10, blue), 0, 0);
        int moves = 0;
        const auto moved = [&] {
            ++moves;
            if (c.compose_every != 0 && moves % c.compose_every == 0) {
                ASSERT_TRUE(composed());
            }
        };
        for (int x : {20, 40}) {
            actors().slot[1].x = static_cast<std::int16_t>(x);
            reattach_actor_picture(player_, 1);
            moved();
        }
        actors().slot[1].x = 60;
        set_actor_picture(player_, 1, picture_of(10, 10, blue), {10, 10});
        moved();
        // Dragged by its centre 20 pixels down.
        namespace msg = platform::msg;
        mouse_message(player_, msg::left_button_down, platform::mouse_flag::left, platform::make_lparam(65, 5));
        mouse_message(player_, msg::mouse_move, platform::mouse_flag::left, platform::make_lparam(65, 25));
        mouse_message(player_, msg::left_button_up, 0, platform::make_lparam(65, 25));
        moved();

        const auto stage = composed();
        ASSERT_TRUE(stage);
        for (const platform::Point p : {platform::Point{5, 5}, {25, 5}, {45, 5}, {65, 5}, {65, 25}}) {
            EXPECT_EQ(stage->at(p.x, p.y), blue) << p.x << "," << p.y;
            EXPECT_EQ(actors().slot[0].picture.bitmap.at(p.x, p.y), blue) << p.x << "," << p.y;
        }
        EXPECT_EQ(stage->at(15, 5), red);
        EXPECT_EQ(stage->at(85, 5), red);
        if (!first)
            first = *stage;
        else
            EXPECT_EQ(*stage, *first);
    }
}

TEST_F(StageDraw, TextSlotsLieOnTopOfTheActors)
{
    place(0, picture_of(120, 60, red), 0, 0);
    place(1, picture_of(120, 60, blue), 0, 0);
    TextSlot& slot = text_slots().slot[4];
    slot.text = "HH";
    slot.font.height = 30;
    slot.colour = green;
    slot.position = {10, 10};
    auto stage = composed();
    ASSERT_TRUE(stage);
    const platform::Rect text = extent_of(*stage, green);
    EXPECT_FALSE(text.empty());
    EXPECT_GE(text.left, 10);
    EXPECT_GE(text.top, 10);
    EXPECT_EQ(stage->at(5, 5), blue);
}

TEST_F(StageDraw, TextLinesFollowEachOtherAtTheFontsHeight)
{
    place(0, picture_of(200, 120, red), 0, 0);
    TextSlot& slot = text_slots().slot[0];
    slot.font.height = 30;
    slot.colour = green;
    slot.position = {10, 10};
    slot.text = "HH\r\nHH";
    const auto two = composed();
    ASSERT_TRUE(two);
    slot.text = "HH";
    const auto one = composed();
    ASSERT_TRUE(one);
    const platform::Rect first = extent_of(*one, green);
    const platform::Rect both = extent_of(*two, green);
    EXPECT_EQ(both.left, first.left);
    EXPECT_EQ(both.right, first.right);   // the line feed draws nothing
    EXPECT_EQ(both.top, first.top);
    EXPECT_EQ(both.bottom, first.bottom + 30);
}

TEST_F(StageDraw, NothingIsComposedWhileClosingOrInTheComposer)
{
    place(0, picture_of(20, 20, red), 0, 0);
    run().closing = true;
    EXPECT_FALSE(composed());
    run().closing = false;
    stage_.list = true;   // the composer's list on screen
    EXPECT_FALSE(composed());
}

TEST_F(StageDraw, WithoutABackgroundTheStageKeepsTheLastSize)
{
    place(0, picture_of(30, 20, red), 0, 0);
    place(1, picture_of(5, 5, blue), 2, 2);
    actors().slot[0].picture = codecs::Picture{};
    auto stage = composed();
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->width(), 30);
    EXPECT_EQ(stage->height(), 20);
    EXPECT_EQ(stage->at(3, 3), blue);
}

} // namespace
