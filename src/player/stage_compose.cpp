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

#include <algorithm>

namespace player {

namespace {

void draw_at_rectangle(const Player& p, platform::Surface& dst, int n)
{
    const Actor& a = p.actors.slot[static_cast<std::size_t>(n)];
    draw_actor(p, dst, a.picture, a.left, a.top, a.right - a.left, a.bottom - a.top, n, a.zoom_x, a.zoom_y);
}

constexpr platform::Colour black = platform::rgb(0, 0, 0);
// Half the width of the centre cross, and the length of the corner mark.
constexpr int mark_reach = 15;

void outline(platform::Surface& dst, platform::Rect r)
{
    const platform::Point corners[] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    for (int i = 0; i < 4; ++i) platform::draw_line(dst, corners[i], corners[(i + 1) % 4], black);
}

// The frame editor's marks: every actor number gets its cross and corner
// mark (one without a picture at its cleared rectangle), the selected
// actor its outline; nothing while the selected actor draws.
void draw_edit_marks(const Player& p, platform::Surface& dst, const StageMarks& marks)
{
    const auto& table = p.actors;
    const int selected = marks.selected_object;
    if (is_actor_slot(selected) && selected != 0 && (table.slot[static_cast<std::size_t>(selected)].flags & actor_flag::draw))
        return;
    for (int n = 1; n <= table.highest && n <= last_actor; ++n) {
        const Actor& a = table.slot[static_cast<std::size_t>(n)];
        const int cx = (a.left + a.right) / 2;
        const int cy = (a.top + a.bottom) / 2;
        platform::draw_line(dst, {cx - mark_reach, cy}, {cx + mark_reach, cy}, black);
        platform::draw_line(dst, {cx, cy - mark_reach}, {cx, cy + mark_reach}, black);
        platform::draw_line(dst, {a.left, a.top}, {a.left + mark_reach, a.top}, black);
        platform::draw_line(dst, {a.left, a.top}, {a.left, a.top + mark_reach}, black);
        if (n == selected) outline(dst, {a.left, a.top, a.right, a.bottom});
    }
}

// The click region being dragged: a white rectangle with a black outline.
void draw_region(platform::Surface& dst, platform::Rect r)
{
    const platform::Rect box{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right) + 1,
                             std::max(r.top, r.bottom) + 1};
    platform::fill_rect(dst, box, platform::rgb(255, 255, 255));
    platform::frame_rect(dst, box, black);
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

bool compose_stage(Player& p, platform::Surface& target, const StageMarks& marks)
{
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
        codecs::draw_colours(background.picture, target, &p.colour_pairs);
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
    if (marks.shown) draw_edit_marks(p, target, marks);
    if (marks.region) draw_region(target, *marks.region);
    draw_text_slots(p, target);
    return true;
}

} // namespace player
