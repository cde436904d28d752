// Composing the stage into the picture the window shows: the background
// (which holds the draw actors' trail), the draw actors, the other actors by
// number, and the text slots. Composing reads the tables and writes only
// into the target.

#include "player/stage.h"

#include "player/actor_table.h"
#include "player/player.h"
#include "player/text_messages.h"
#include "player/text_slots.h"

#include "platform/draw.h"

namespace player {

namespace {

void draw_at_rectangle(const Player& p, platform::Surface& dst, int n)
{
    const Actor& a = p.actors.slot[static_cast<std::size_t>(n)];
    draw_actor(p, dst, a.picture, a.left, a.top, a.right - a.left, a.bottom - a.top, n, a.zoom_x, a.zoom_y);
}

} // namespace

void draw_actor(const Player& p, platform::Surface& dst, const codecs::Picture& picture, int x, int y, int width, int height,
                int n, int zoom_x, int zoom_y)
{
    if (!picture.has_bitmap() || !is_actor_slot(n)) return;
    const platform::Rect from = platform::Rect::of(0, 0, width, height);
    if (n == 0) {
        platform::copy(dst, {x, y}, picture.bitmap, from);
        return;
    }
    const platform::Colour key = p.actors.slot[static_cast<std::size_t>(n)].transparent;
    if (zoom_x == 0 && zoom_y == 0) {
        platform::copy(dst, {x, y}, picture.bitmap, from, key);
        return;
    }
    const platform::Area to{x - zoom_x, y - zoom_y, width + 2 * zoom_x, height + 2 * zoom_y};
    platform::stretch(dst, to, picture.bitmap, from, key);
}

platform::Size stage_size(const Player& p)
{
    const Actor& background = p.actors.slot[0];
    if (background.shows_picture()) return {background.picture.bitmap.width(), background.picture.bitmap.height()};
    return {p.run.stage_width, p.run.stage_height};
}

bool compose_stage(Player& p, platform::Surface& target, bool edit_marks)
{
    (void)edit_marks;   // the frame editor's marks are drawn by the frame editor
    if (p.run.closing || p.window.shows_list()) return false;
    const platform::Size size = stage_size(p);
    if (size.width <= 0 || size.height <= 0 || target.width() != size.width || target.height() != size.height)
        return false;
    const auto& table = p.actors;
    const Actor& background = table.slot[0];
    const platform::Rect whole = platform::Rect::of(0, 0, size.width, size.height);

    // The one full transfer of a paint: the background into the target
    // (from its indices while its colours are not made).
    if (background.shows_picture() && background.left == 0 && background.top == 0) {
        codecs::draw_colours(background.picture, target);
    } else {
        codecs::make_colours(p.actors.slot[0].picture);
        platform::fill_rect(target, whole, 0);
        draw_at_rectangle(p, target, 0);
    }
    // Draw actors lie under all the others. Their trail is in the background
    // already (burn_trails); where they stand now is drawn here as well, so
    // the stage shows them even before their first move.
    for (int n = 1; n <= table.highest; ++n) {
        const Actor& a = table.slot[static_cast<std::size_t>(n)];
        if ((a.flags & actor_flag::draw) && a.shows_picture()) draw_at_rectangle(p, target, n);
    }
    for (int n = 1; n <= table.highest; ++n) {
        const Actor& a = table.slot[static_cast<std::size_t>(n)];
        if (!(a.flags & actor_flag::draw) && a.shows_picture()) draw_at_rectangle(p, target, n);
    }
    draw_text_slots(p, target);
    return true;
}

} // namespace player
