// Composing the stage off-screen: the background with the draw actors
// merged into it for good, the other actors by number, and the text slots.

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

const platform::Surface* compose_stage(Player& p, bool edit_marks)
{
    (void)edit_marks;   // the frame editor's marks are drawn by the frame editor
    if (p.run.closing || p.window.shows_list()) return nullptr;
    auto& table = p.actors;
    Actor& background = table.slot[0];

    const bool has_background = background.shows_picture();
    const bool at_corner = background.left == 0 && background.top == 0;
    bool actors_shown = false;
    for (int n = 1; n <= table.highest && !actors_shown; ++n)
        actors_shown = table.slot[static_cast<std::size_t>(n)].shows_picture();
    bool text_shown = false;
    for (const TextSlot& s : p.text_slots.slot) text_shown = text_shown || !s.text.empty();
    // A background at the corner with nothing on it is the stage itself.
    if (has_background && at_corner && !actors_shown && !text_shown) return &background.picture.bitmap;

    // One buffer kept from paint to paint: assigning into it reuses its
    // memory instead of allocating a picture's worth for every frame.
    platform::Surface& stage = p.stage;
    if (has_background && at_corner) {
        stage = background.picture.bitmap;
    } else if (has_background) {
        stage = platform::Surface(background.picture.bitmap.width(), background.picture.bitmap.height());
        draw_at_rectangle(p, stage, 0);
    } else {
        stage = platform::Surface(p.run.stage_width, p.run.stage_height);
    }
    bool merged = false;
    for (int n = 1; n <= table.highest; ++n) {
        const Actor& a = table.slot[static_cast<std::size_t>(n)];
        if ((a.flags & actor_flag::draw) && a.shows_picture()) {
            draw_at_rectangle(p, stage, n);
            merged = true;
        }
    }
    // The draw actors stay in the background: their trail.
    if (merged && has_background) background.picture.bitmap = stage;

    for (int n = 1; n <= table.highest; ++n) {
        const Actor& a = table.slot[static_cast<std::size_t>(n)];
        if (!(a.flags & actor_flag::draw) && a.shows_picture()) draw_at_rectangle(p, stage, n);
    }
    draw_text_slots(p, stage);
    return &stage;
}

} // namespace player
