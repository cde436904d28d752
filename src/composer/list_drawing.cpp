/*
 * Paints one item of the main list per call, on the surface that comes with the request. In edit
 * mode the film strip is drawn first, then the thumbnail over it, and the text part goes to the
 * right of both; otherwise the text takes the whole row. Thumbnails and text parts come from
 * caches in the composer state, so a repaint is mostly copying.
 */
#include "composer/list_drawing.h"

#include "composer/composer_state.h"
#include "composer/main_list.h"
#include "composer/thumbnail_find.h"

#include "resources/main_window.h"

#include "platform/draw.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>

namespace composer {

namespace {

constexpr platform::Colour black = platform::rgb(0, 0, 0);
constexpr platform::Colour white = platform::rgb(255, 255, 255);
constexpr platform::Colour strip_grey = platform::rgb(128, 128, 128);

// The film strip: grey, a line at its right edge, holes down both sides
// (every 8 pixels, then every 9 once more than 10 below the top).
void draw_strip(platform::Surface& surface, const platform::Rect& r)
{
    platform::fill_rect(surface, {r.left, r.top, r.left + strip_width, r.bottom}, strip_grey);
    platform::draw_line(surface, {r.left + strip_width, r.top}, {r.left + strip_width, r.bottom}, black);
    // In a row 52 pixels high the holes start at 0, 8, 16, 25, 34 and 43 below the top.
    for (int y = r.top; y < r.bottom; y += (y - r.top > 10) ? 9 : 8) {
        // Holes are 3 pixels wide, so the right column covers 64 to 66 and stays clear of the line
        // at 68.
        for (int x : {1, 64}) {
            const platform::Rect hole{r.left + x, y, r.left + x + 3, y + 4};
            platform::fill_rect(surface, hole, white);
            platform::frame_rect(surface, hole, black);
        }
    }
}

void draw_thumbnail(platform::Surface& surface, const platform::Rect& r, const Thumbnail& t)
{
    platform::frame_rect(surface,
                         {r.left + thumbnail_frame_left, r.top, r.left + thumbnail_frame_right, r.top + thumbnail_frame_bottom},
                         black);
    // One pixel in and down, so that the picture does not cover the frame's left and top lines.
    platform::copy(surface, {r.left + thumbnail_frame_left + 1, r.top + 1}, t.picture,
                   platform::Rect::of(0, 0, t.picture.width(), t.picture.height()));
}

} // namespace

void draw_list_item(ComposerState& s, platform::DrawItem& item)
{
    // list_busy is set while the file dialog is up, for example; items are then left unpainted.
    if (!item.surface || item.item < 0 || s.list_busy) return;
    // No box may interrupt drawing: whatever asks meanwhile gets the safe answer.
    platform::QuietBoxes quiet;
    platform::Surface& surface = *item.surface;
    const platform::Rect& r = item.rect;
    const bool selected = (item.state & platform::item_state::selected) != 0;
    const platform::Colour back = selected ? platform::rgb(0, 0, 128) : white;
    const platform::Colour ink = selected ? white : black;
    const std::string text = line_text(s, item.item);
    const WindowMode& p = s.mode;

    int left = r.left;
    if (p.edit_mode) {
        draw_strip(surface, r);
        // The height is tested before the lookup, so low rows never cause a thumbnail to be
        // loaded. When none is found, the strip stays plain.
        if (s.no_thumbs == 0 && r.height() >= thumbnail_min_item_height) {
            const std::string folder = p.working_dir.empty() ? platform::current_dir() : p.working_dir;
            if (const Thumbnail* t = load_thumbnail(s.thumbnails, folder, text)) draw_thumbnail(surface, r, *t);
        }
        // The line at the strip's edge occupies column 68, so the text part starts at 69.
        left = r.left + strip_width + 1;
    }
    // Relative to the part, not the item: 70 - 69 = 1 in edit mode.
    const int text_x = p.edit_mode ? item_text_x - (strip_width + 1) : 0;
    // The text's background runs to the end of the row, one text line high;
    // the rest of a taller item stays white.
    const std::string key = std::to_string(back) + " " + std::to_string(ink) + " " + std::to_string(text_x) + " " + text;
    // The key holds colours, offset and text, and the cache adds the size. Anything else that
    // comes to affect the pixels must join the key, or old drawings would be shown. The text
    // stands last, so blanks in it cannot be mistaken for the separators.
    const platform::Surface& part = s.list_text.get(key, r.right - left, r.height(), [&](platform::Surface& out) {
        const platform::Font font = resources::main_list_font();
        // Limited to the part's height for rows lower than one text line.
        const int line_bottom = std::min(out.height(), platform::text_metrics(font).height);
        // The white must go first, since the coloured band is painted over it.
        platform::fill_rect(out, {0, 0, out.width(), out.height()}, white);
        platform::fill_rect(out, {text_x, 0, out.width(), line_bottom}, back);
        platform::draw_text(out, font, text_x, 0, text, ink);
    });
    platform::copy(surface, {left, r.top}, part, platform::Rect::of(0, 0, part.width(), part.height()));
}

} // namespace composer
