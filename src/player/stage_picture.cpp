// Attaching a picture to an actor: what it covered and what it covers now
// are redrawn, a background sizes the window and centres it, and the draw
// actors leave their trail where they stand.

#include "player/stage.h"

#include "player/actor_table.h"
#include "player/actors.h"
#include "player/player.h"

#include "platform/window.h"

#include <algorithm>
#include <utility>

namespace player {

platform::Size stage_window_client(platform::Size stage)
{
    return {std::max(stage.width, smallest_stage_window.width), std::max(stage.height, smallest_stage_window.height)};
}

namespace {

platform::Rect rect_of(const Actor& a) { return {a.left, a.top, a.right, a.bottom}; }

// The area the actor covered is redrawn: all of the window when its zoom
// may carry the drawing beyond its rectangle, else the rectangle alone.
void invalidate_old_area(StageWindow& window, Actor& a, platform::Size size)
{
    const bool beyond = a.zoom_x > 0 || a.zoom_y > 0 || a.zoom_x < -size.width / 2 || a.zoom_y < -size.height / 2;
    if (beyond) {
        window.invalidate();
        a.flags |= actor_flag::outside;
        return;
    }
    window.invalidate(rect_of(a));
    if (a.flags & actor_flag::outside) {
        window.invalidate();
        a.flags &= static_cast<std::uint8_t>(~actor_flag::outside);
    }
}

// What the window's frame adds to its client area. A window made smaller
// than its frame (the first start leaves it without a size) cannot show
// that, so it is given a size to measure first.
platform::Size frame_of(StageWindow& window)
{
    platform::Rect client = window.client_rect();
    platform::Rect outer = window.outer_rect();
    if (client.width() <= 0 || client.height() <= 0) {
        window.move(platform::Rect::of(outer.left, outer.top, 400, 400), false);
        client = window.client_rect();
        outer = window.outer_rect();
    }
    return {outer.width() - client.width(), outer.height() - client.height()};
}

void size_window(Player& player, platform::Size size)
{
    StageWindow& window = player.window;
    const bool visual = window.shows_frame_editor();
    PlayerRun& run = player.run;
    const platform::Rect outer = window.outer_rect();
    const platform::Size screen = platform::screen_size();
    int left = std::max(0, (screen.width - size.width) / 2);
    int top = std::max(0, (screen.height - size.height) / 2);
    if (visual) {
        left = outer.left;
        top = outer.top;
    }
    if (!window.shows_list() && !visual) {
        left -= 4;
        top -= 16;
    }
    if (size.width != run.stage_width || size.height != run.stage_height) {
        const platform::Size frame = frame_of(window);
        const platform::Size client = stage_window_client(size);
        window.move(platform::Rect::of(left, top, frame.width + client.width, frame.height + client.height), true);
        run.stage_width = static_cast<std::uint16_t>(size.width);
        run.stage_height = static_cast<std::uint16_t>(size.height);
    }
    window.invalidate();
}

void attach(Player& p, int n, platform::Size size)
{
    StageWindow& window = p.window;
    const bool visual = window.shows_frame_editor();
    Actor& a = p.actors.slot[static_cast<std::size_t>(n)];
    if (n != 0 && !visual) invalidate_old_area(window, a, size);
    a.left = a.x;
    a.top = a.y;
    a.right = static_cast<std::int16_t>(a.x + size.width);
    a.bottom = static_cast<std::int16_t>(a.y + size.height);
    if (n == 0)
        size_window(p, size);
    else if (!visual)
        window.invalidate(rect_of(a));
    burn_trails(p);
}

} // namespace

void set_actor_picture(Player& p, int n, codecs::Picture picture, platform::Size size)
{
    if (!is_actor_slot(n)) return;
    // The rectangle is the bitmap's own, whichever way up its file stored it.
    if (picture.has_bitmap()) size = {picture.bitmap.width(), picture.bitmap.height()};
    // Only the background is drawn from its indices: the actors in front
    // are matched against their transparent colour pixel by pixel.
    if (n != 0) codecs::make_colours(picture);
    // The old picture goes (and the actor's pending event with it); its
    // bitmap is where the decoder makes the next picture.
    Actor& a = p.actors.slot[static_cast<std::size_t>(n)];
    platform::Surface old = std::exchange(a.picture.bitmap, {});
    clear_actors(p, n, n, 0);
    a.picture = std::move(picture);
    p.state.gif->give_back(std::move(old));
    attach(p, n, size);
}

void reattach_actor_picture(Player& p, int n)
{
    if (!is_actor_slot(n)) return;
    const Actor& a = p.actors.slot[static_cast<std::size_t>(n)];
    if (!a.shows_picture()) return;
    attach(p, n, {a.picture.bitmap.width(), a.picture.bitmap.height()});
}

} // namespace player
