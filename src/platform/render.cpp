// A dialog's client area drawn in software: the client surface with the
// visible controls above it. The headless platform shows dialogs this way.
#include "platform/draw.h"
#include "platform/icon.h"
#include "platform/ui_model.h"

namespace platform::detail {

namespace {

constexpr Colour black = 0x000000;
constexpr Colour white = 0xFFFFFF;
constexpr Colour highlight = 0x000080;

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
            deliver(d.handle, msg::draw_item, static_cast<WParam>(live->id), reinterpret_cast<LParam>(&di));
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
    if (c.style & (style::centred | style::right_aligned)) {
        const Size ext = text_extent(font, c.text);
        const int x = (c.style & style::centred) ? (box.width() - ext.width) / 2 : box.width() - ext.width;
        draw_text(box, font, x, 0, c.text, cc.text);
    } else {
        draw_text_wrapped(box, font, Rect{0, 0, box.width(), box.height()}, c.text, cc.text);
    }
    copy(out, Point{c.rect.left, c.rect.top}, box, Rect{0, 0, box.width(), box.height()});
}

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
    Surface out = d.surface;
    const Window dialog = d.handle;
    std::vector<Window> controls;
    for (const auto& c : d.controls) controls.push_back(c->handle);
    for (Window w : controls) {
        Dialog* live = find_dialog(dialog);
        Control* c = find_control(w);
        if (!live || !c || !c->visible || c->rect.empty()) continue;
        const ControlColour cc = colours_for(*live, c);
        if (!(c = find_control(w))) continue;
        switch (c->kind) {
        case ControlKind::list_box:
        case ControlKind::combo_box: draw_list(out, *live, *c, cc); break;
        case ControlKind::static_text: draw_label(out, *live, *c, cc); break;
        case ControlKind::icon:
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

} // namespace platform::detail
