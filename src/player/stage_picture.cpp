// Attaching a picture to an actor: what it covered and what it covers now
// are redrawn, a background sizes the window and centres it, and the draw
// actors leave their trail where they stand.

#include "player/stage.h"

#include "player/actor_table.h"
#include "player/actors.h"
#include "player/program_state.h"
#include "player/window_calls.h"

#include "platform/paint.h"
#include "platform/window.h"

#include <algorithm>

namespace player {

namespace {

platform::Rect rect_of(const Actor& a) { return {a.left, a.top, a.right, a.bottom}; }

// The area the actor covered is redrawn: all of the window when its zoom
// may carry the drawing beyond its rectangle, else the rectangle alone.
void invalidate_old_area(platform::Window window, Actor& a, platform::Size size)
{
    const bool beyond = a.zoom_x > 0 || a.zoom_y > 0 || a.zoom_x < -size.width / 2 || a.zoom_y < -size.height / 2;
    if (beyond) {
        platform::invalidate(window, false);
        a.flags |= actor_flag::outside;
        return;
    }
    platform::invalidate_rect(window, rect_of(a), false);
    if (a.flags & actor_flag::outside) {
        platform::invalidate(window, false);
        a.flags &= static_cast<std::uint8_t>(~actor_flag::outside);
    }
}

// What the window's frame adds to its client area. A window made smaller
// than its frame (the first start leaves it without a size) cannot show
// that, so it is given a size to measure first.
platform::Size frame_of(platform::Window window)
{
    platform::Rect client = platform::client_rect(window);
    platform::Rect outer = platform::window_rect(window);
    if (client.width() <= 0 || client.height() <= 0) {
        platform::move_window(window, platform::Rect::of(outer.left, outer.top, 400, 400), false);
        client = platform::client_rect(window);
        outer = platform::window_rect(window);
    }
    return {outer.width() - client.width(), outer.height() - client.height()};
}

void size_window(platform::Window window, platform::Size size)
{
    auto& p = program();
    const platform::Rect outer = platform::window_rect(window);
    const platform::Size screen = platform::screen_size();
    int left = std::max(0, (screen.width - size.width) / 2);
    int top = std::max(0, (screen.height - size.height) / 2);
    if (p.visual_mode) {
        left = outer.left;
        top = outer.top;
    }
    if (!p.edit_mode && !p.visual_mode) {
        left -= 4;
        top -= 16;
    }
    if (size.width != p.stage_width || size.height != p.stage_height) {
        const platform::Size frame = frame_of(window);
        platform::move_window(window, platform::Rect::of(left, top, frame.width + size.width, frame.height + size.height),
                              true);
        p.stage_width = static_cast<std::uint16_t>(size.width);
        p.stage_height = static_cast<std::uint16_t>(size.height);
    }
    platform::invalidate(window, false);
}

void attach(int n, platform::Size size)
{
    const platform::Window window = window_calls().stage_window();
    const bool visual = program().visual_mode;
    Actor& a = actors().slot[static_cast<std::size_t>(n)];
    if (n != 0 && !visual) invalidate_old_area(window, a, size);
    a.left = a.x;
    a.top = a.y;
    a.right = static_cast<std::int16_t>(a.x + size.width);
    a.bottom = static_cast<std::int16_t>(a.y + size.height);
    if (n == 0)
        size_window(window, size);
    else if (!visual)
        platform::invalidate_rect(window, rect_of(a), false);
    burn_trails();
}

} // namespace

void set_actor_picture(int n, codecs::Picture picture, platform::Size size)
{
    if (!is_actor_slot(n)) return;
    // The rectangle is the bitmap's own, whichever way up its file stored it.
    if (picture.has_bitmap()) size = {picture.bitmap.width(), picture.bitmap.height()};
    // The old picture goes (and the actor's pending event with it).
    clear_actors(n, n, 0);
    actors().slot[static_cast<std::size_t>(n)].picture = std::move(picture);
    attach(n, size);
}

void reattach_actor_picture(int n)
{
    if (!is_actor_slot(n)) return;
    const Actor& a = actors().slot[static_cast<std::size_t>(n)];
    if (!a.shows_picture()) return;
    attach(n, {a.picture.bitmap.width(), a.picture.bitmap.height()});
}

} // namespace player
