// A dialog drawn in software: the client surface with the visible controls
// above it, and the whole window with its frame, caption and menu bar.
// The headless platform shows dialogs this way.
#include "platform/draw.h"
#include "platform/icon.h"
#include "platform/static_text.h"
#include "platform/ui_model.h"

#include <string>
#include <string_view>
#include <utility>

namespace platform::detail {

namespace {

constexpr Colour black = 0x000000;
constexpr Colour white = 0xFFFFFF;
constexpr Colour highlight = 0x000080;
constexpr Colour face = 0xC0C0C0;
constexpr Colour grey_text = 0x808080;

// The font of captions and menu bars.
Font bar_font(bool bold)
{
    Font f = font_of_points("Arial", 8);
    if (bold) f.weight = weight::bold;
    return f;
}

// A menu text with its '&' marks taken out ("&&" stands for one '&'), and
// the position of the letter a single mark underlines (npos for none).
std::pair<std::string, std::size_t> without_marks(std::string_view text)
{
    // Builds the shown text one character at a time, skipping each '&' that has a character after
    // it and adding that character as it is. "Save &As" gives "Save As" and 5, "A&&B" gives "A&B"
    // and npos. An '&' at the very end has nothing to mark and stays in the text.
    std::string shown;
    std::size_t marked = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            // Only the first mark counts. The letter is not added yet, so the current length is
            // the index it is about to get.
            if (text[i] != '&' && marked == std::string::npos) marked = shown.size();
        }
        shown += text[i];
    }
    return {shown, marked};
}

// Centres the caption in the strip both ways: a text 80 wide in a strip 200 wide starts 60 from
// its left edge.
void draw_caption(Surface& out, const Dialog& d, Rect strip)
{
    fill_rect(out, strip, highlight);
    const Font font = bar_font(true);
    const Size ext = text_extent(font, d.caption);
    draw_text(out, font, strip.left + (strip.width() - ext.width) / 2, strip.top + (strip.height() - ext.height) / 2,
              d.caption, white);
}

// The top-level items of the menu bar, left to right, a mnemonic underlined.
void draw_menu_bar(Surface& out, const Dialog& d, Rect bar)
{
    fill_rect(out, bar, white);
    draw_line(out, Point{bar.left, bar.bottom - 1}, Point{bar.right, bar.bottom - 1}, black);
    const Font font = bar_font(false);
    int x = bar.left + 6;
    for (const MenuEntry& e : entries_of(d.menu.id)) {
        if (e.separator) continue;
        const auto [shown, marked] = without_marks(e.text);
        const Size ext = text_extent(font, shown);
        // The bottom row of the bar belongs to the black line, so the text is centred in one row
        // less: with a bar 19 high and text 13 high, y is 2 below the top.
        const int y = bar.top + (bar.height() - 1 - ext.height) / 2;
        const Colour ink = e.grayed ? grey_text : black;
        draw_text(out, font, x, y, shown, ink);
        if (marked != std::string::npos) {
            // The underline runs from the width of the text before the marked letter to the width
            // including it. For "Save As" with mark 5 these are the widths of "Save " and "Save
            // A".
            const int from = x + text_extent(font, shown.substr(0, marked)).width;
            const int to = x + text_extent(font, shown.substr(0, marked + 1)).width;
            draw_line(out, Point{from, y + ext.height - 1}, Point{to, y + ext.height - 1}, ink);
        }
        x += ext.width + 12;
    }
}

void draw_list(Surface& out, Dialog& d, Control& c, const ControlColour& cc)
{
    Surface box(c.rect.width(), c.rect.height(), cc.brush ? *cc.brush : cc.background);
    if (c.style & style::border) frame_rect(box, Rect{0, 0, box.width(), box.height()}, black);
    const Rect client = list_client(c);
    const Font font = control_font(d, c);
    const bool owner = c.style & (style::owner_draw_fixed | style::owner_draw_variable);
    const Window list = c.handle;
    int y = client.top;
    for (int i = c.top; y < client.bottom; ++i) {
        Control* live = find_control(list);
        if (!live || i >= static_cast<int>(live->items.size())) break;
        const ListItem item = live->items[static_cast<std::size_t>(i)];
        const bool selected = live->selection == i;
        Surface cell(client.width(), item.height, cc.background);
        if (owner) {
            DrawItem di{live->id, i, selected ? item_state::selected : 0u, &cell,
                        Rect{0, 0, cell.width(), cell.height()}, item.data};
            deliver(d.handle, event::DrawItem{di});
        } else {
            if (selected) fill_rect(cell, Rect{0, 0, cell.width(), cell.height()}, highlight);
            draw_text(cell, font, 2, 0, item.text, selected ? white : cc.text);
        }
        copy(box, Point{client.left, y}, cell, Rect{0, 0, cell.width(), cell.height()});
        y += item.height;
    }
    copy(out, Point{c.rect.left, c.rect.top}, box, Rect{0, 0, box.width(), box.height()});
}

void draw_label(Surface& out, Dialog& d, Control& c, const ControlColour& cc)
{
    Surface box(c.rect.width(), c.rect.height());
    copy(box, Point{0, 0}, out, c.rect);
    if (!cc.transparent) fill_rect(box, Rect{0, 0, box.width(), box.height()}, cc.brush ? *cc.brush : cc.background);
    const Font font = control_font(d, c);
    const std::string text = static_shown_text(c.text);
    if (c.style & (style::centred | style::right_aligned)) {
        const Size ext = text_extent(font, text);
        const int x = (c.style & style::centred) ? (box.width() - ext.width) / 2 : box.width() - ext.width;
        draw_text(box, font, x, 0, text, cc.text);
    } else {
        draw_text_wrapped(box, font, Rect{0, 0, box.width(), box.height()}, text, cc.text);
    }
    copy(out, Point{c.rect.left, c.rect.top}, box, Rect{0, 0, box.width(), box.height()});
}

// Shared by buttons, whose text is centred, and edits, whose text starts 2 from the left. Both are
// centred vertically, and a disabled control ignores its own text colour for grey.
void draw_framed_text(Surface& out, Dialog& d, Control& c, const ControlColour& cc, bool centred)
{
    Surface box(c.rect.width(), c.rect.height(), cc.brush ? *cc.brush : cc.background);
    frame_rect(box, Rect{0, 0, box.width(), box.height()}, black);
    const Font font = control_font(d, c);
    const Size ext = text_extent(font, c.text);
    const int x = centred ? (box.width() - ext.width) / 2 : 2;
    draw_text(box, font, x, (box.height() - ext.height) / 2, c.text, c.enabled ? cc.text : 0x808080);
    copy(out, Point{c.rect.left, c.rect.top}, box, Rect{0, 0, box.width(), box.height()});
}

} // namespace

Surface render_client(Dialog& d)
{
    // Works on a copy, so the controls do not end up in the dialog's own surface.
    Surface out = d.surface;
    const Window dialog = d.handle;
    std::vector<Window> controls;
    // Handles are collected first, since drawing an owner-drawn list runs the dialog's procedure,
    // which could change d.controls during the loop. A control that has gone by its turn is simply
    // not found and skipped. Later controls are drawn over earlier ones.
    for (const auto& c : d.controls) controls.push_back(c->handle);
    for (Window w : controls) {
        Dialog* live = find_dialog(dialog);
        Control* c = find_control(w);
        if (!live || !c || !c->visible || c->rect.empty()) continue;
        const ControlColour cc = colours_for(*live, c);
        // Looked up again, so that no pointer from before colours_for is used for drawing.
        if (!(c = find_control(w))) continue;
        switch (c->kind) {
        case ControlKind::list_box:
        case ControlKind::combo_box: draw_list(out, *live, *c, cc); break;
        case ControlKind::static_text: draw_label(out, *live, *c, cc); break;
        case ControlKind::icon:
            // The control's text is the key for the icon. It is drawn at its own size, whatever
            // the control's rectangle, and an unknown one leaves the place as it is.
            if (const Surface* icon = find_icon(c->text))
                copy(out, Point{c->rect.left, c->rect.top}, *icon, Rect{0, 0, icon->width(), icon->height()});
            break;
        case ControlKind::button: draw_framed_text(out, *live, *c, cc, true); break;
        case ControlKind::edit: draw_framed_text(out, *live, *c, cc, false); break;
        case ControlKind::dialog: break;
        }
    }
    return out;
}

Surface render_window(Dialog& d)
{
    // Without a backend there are no frame measures, and without an outer rectangle no window
    // size, so the client area alone is the result.
    if (!ui().backend || d.outer.empty()) return render_client(d);
    const Margins m = ui().backend->frame_margins(d);
    const int bar = ui().backend->menu_bar_height(d);
    const Window dialog = d.handle;
    const Surface client = render_client(d);
    // Drawing the client may have run the dialog's procedure, so the dialog is found anew; if it
    // is gone, the client picture already made is returned.
    Dialog* live = find_dialog(dialog);
    if (!live) return client;
    Surface out(live->outer.width(), live->outer.height(), face);
    if (m.left > 0) frame_rect(out, Rect{0, 0, out.width(), out.height()}, black);
    // A top margin larger than the left one means there is a caption above the client area. With
    // left 3 and top 22 the strip runs from y 3 to 22; a menu bar 19 high then follows, and the
    // client starts at y 41.
    if (m.top > m.left) draw_caption(out, *live, Rect{m.left, m.left, out.width() - m.right, m.top});
    if (bar > 0 && live->menu) draw_menu_bar(out, *live, Rect{m.left, m.top, out.width() - m.right, m.top + bar});
    copy(out, Point{m.left, m.top + bar}, client, Rect{0, 0, client.width(), client.height()});
    return out;
}

} // namespace platform::detail
