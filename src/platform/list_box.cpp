// List boxes on the shared state; the platform draws them from there.
#include "platform/list_box.h"

#include "platform/ui_model.h"

#include <strings.h>

namespace platform {

using namespace detail;

namespace {

// Null for an unknown handle and for a control of another kind, which is how the functions below
// refuse a wrong window. The pointer must be fetched again after a message to the dialog, whose
// handler may destroy the list.
Control* list_of(Window w)
{
    Control* c = find_control(w);
    return c && c->kind == ControlKind::list_box ? c : nullptr;
}

bool valid(const Control& c, int index) { return index >= 0 && index < static_cast<int>(c.items.size()); }

// Reports a change already made in the shared state; without a dialog or backend nothing is
// reported, but the change stands.
void changed(Control& c, Change what)
{
    Dialog* d = find_dialog(c.dialog);
    if (d && ui().backend) ui().backend->control_changed(*d, c, what);
}

bool owner_drawn(const Control& c) { return c.style & (style::owner_draw_fixed | style::owner_draw_variable); }

// The height of a new item: the font's, or what the dialog answers for an
// owner-drawn list (each item for variable height, once for fixed).
int measure(Control& c, int index, std::intptr_t data)
{
    Dialog* d = find_dialog(c.dialog);
    if (!d) return 16;
    const int font_height = text_metrics(control_font(*d, c)).height;
    if (!owner_drawn(c)) return font_height;
    // A positive fixed_height means the dialog has already answered for this list, so it is not
    // asked again.
    if ((c.style & style::owner_draw_fixed) && c.fixed_height > 0) return c.fixed_height;
    // Starts with the font's height, which stands when the handler sets no other.
    MeasureItem m{c.id, index, font_height, data};
    const Window list = c.handle;
    deliver(d->handle, event::MeasureItem{m});
    // The handler may have destroyed the list. `c` must then not be touched, which is why the
    // handle was copied before the message.
    if (!find_control(list)) return m.height;
    if (m.height < 1) m.height = 1;
    if (c.style & style::owner_draw_fixed) c.fixed_height = m.height;
    return m.height;
}

int visible_height(const Control& c) { return list_client(c).height(); }

void scroll_into_view(Control& c, int index)
{
    if (!valid(c, index)) return;
    if (index < c.top) { c.top = index; return; }
    // Move the top down until the item's bottom edge is inside the list.
    int y = 0;
    // With top 0, items 16 high and 40 visible, index 4 gives y = 80; dropping items 0, 1 and 2
    // brings it to 32, so the top becomes 3. The loop stops at the item itself, so one taller than
    // the list is shown from its upper edge.
    for (int i = c.top; i <= index; ++i) y += c.items[static_cast<std::size_t>(i)].height;
    while (c.top < index && y > visible_height(c)) {
        y -= c.items[static_cast<std::size_t>(c.top)].height;
        ++c.top;
    }
}

} // namespace

int list_add(Window list, std::string_view text, std::intptr_t data)
{
    Control* c = list_of(list);
    if (!c) return -1;
    int index = static_cast<int>(c->items.size());
    // Passes over texts that compare equal, so a new item lands after its equals: "banana" added
    // to "apple", "Banana" gets index 2. Only this function looks for the sorted place;
    // list_insert uses the index it is given.
    if (c->style & style::sorted) {
        index = 0;
        const std::string t(text);
        while (index < static_cast<int>(c->items.size()) &&
               ::strcasecmp(c->items[static_cast<std::size_t>(index)].text.c_str(), t.c_str()) <= 0)
            ++index;
    }
    return list_insert(list, index, text, data);
}

int list_insert(Window list, int index, std::string_view text, std::intptr_t data)
{
    Control* c = list_of(list);
    if (!c) return -1;
    const int count = static_cast<int>(c->items.size());
    if (index < 0 || index > count) index = count;
    // Inserted with height 0 before it is measured, so the handler already finds the item at the
    // index it is asked about.
    c->items.insert(c->items.begin() + index, ListItem{std::string(text), data, 0});
    // Keeps the same item selected: selection 2 becomes 3 after an insertion at 1. With no
    // selection, -1 is below any index and stays.
    if (c->selection >= index) ++c->selection;
    const int height = measure(*c, index, data);
    // Measuring may have run the dialog's handler, which can destroy the list or remove items, so
    // both the list and the index are checked again before the height is stored.
    if (!(c = list_of(list)) || !valid(*c, index)) return -1;
    c->items[static_cast<std::size_t>(index)].height = height;
    changed(*c, Change::items);
    return index;
}

int list_delete(Window list, int index)
{
    Control* c = list_of(list);
    if (!c || !valid(*c, index)) return -1;
    c->items.erase(c->items.begin() + index);
    // Deleting the selected item leaves none selected; deleting one before it moves the index down
    // with its item, from 3 to 2.
    if (c->selection == index) c->selection = -1;
    else if (c->selection > index) --c->selection;
    const int count = static_cast<int>(c->items.size());
    // Keeps the top on an existing item: top 4 with four items left becomes 3, and an emptied list
    // goes back to 0.
    if (c->top >= count) c->top = count > 0 ? count - 1 : 0;
    changed(*c, Change::items);
    return count;
}

void list_clear(Window list)
{
    Control* c = list_of(list);
    if (!c) return;
    c->items.clear();
    c->selection = -1;
    c->top = 0;
    changed(*c, Change::items);
}

int list_count(Window list)
{
    Control* c = list_of(list);
    // Tells an empty list (0) from a window that is not a list (-1).
    return c ? static_cast<int>(c->items.size()) : -1;
}

std::string list_text(Window list, int index)
{
    Control* c = list_of(list);
    return c && valid(*c, index) ? c->items[static_cast<std::size_t>(index)].text : std::string();
}

std::intptr_t list_data(Window list, int index)
{
    Control* c = list_of(list);
    return c && valid(*c, index) ? c->items[static_cast<std::size_t>(index)].data : 0;
}

bool list_set_data(Window list, int index, std::intptr_t data)
{
    Control* c = list_of(list);
    if (!c || !valid(*c, index)) return false;
    c->items[static_cast<std::size_t>(index)].data = data;
    changed(*c, Change::items);
    return true;
}

int list_selection(Window list)
{
    Control* c = list_of(list);
    return c ? c->selection : -1;
}

bool list_select(Window list, int index)
{
    Control* c = list_of(list);
    if (!c) return false;
    // Handled before the range check, which would refuse -1.
    if (index == -1) {
        c->selection = -1;
        changed(*c, Change::selection);
        return true;
    }
    if (!valid(*c, index)) return false;
    c->selection = index;
    // Scrolled before the report, so the backend finds the new top and the new selection together.
    scroll_into_view(*c, index);
    changed(*c, Change::selection);
    return true;
}

int list_find(Window list, int after, std::string_view prefix)
{
    Control* c = list_of(list);
    if (!c || c->items.empty()) return -1;
    const int count = static_cast<int>(c->items.size());
    // With five items and `after` 3, the order is 4, 0, 1, 2, 3: the starting item comes last and
    // is found again when it is the only match. A start of -1 gives 0 to 4.
    int start = (after < -1 || after >= count) ? -1 : after;
    for (int n = 1; n <= count; ++n) {
        const int i = (start + n) % count;
        const std::string& t = c->items[static_cast<std::size_t>(i)].text;
        if (t.size() >= prefix.size() && ::strncasecmp(t.data(), prefix.data(), prefix.size()) == 0) return i;
    }
    return -1;
}

int list_top_index(Window list)
{
    Control* c = list_of(list);
    return c ? c->top : -1;
}

bool list_set_top_index(Window list, int index)
{
    Control* c = list_of(list);
    // An empty list has no valid index, yet 0 is accepted as its top.
    if (!c || (!valid(*c, index) && !(index == 0 && c->items.empty()))) return false;
    c->top = index;
    changed(*c, Change::scroll);
    return true;
}

int list_item_height(Window list, int index)
{
    Control* c = list_of(list);
    return c && valid(*c, index) ? c->items[static_cast<std::size_t>(index)].height : -1;
}

bool list_set_item_height(Window list, int index, int height)
{
    Control* c = list_of(list);
    // At least 1, the same minimum that measure applies to a dialog's answer.
    if (!c || !valid(*c, index) || height < 1) return false;
    c->items[static_cast<std::size_t>(index)].height = height;
    changed(*c, Change::items);
    return true;
}

Rect list_item_rect(Window list, int index)
{
    Control* c = list_of(list);
    if (!c || !valid(*c, index)) return {};
    const Rect client = list_client(*c);
    int y = client.top;
    // Adds up heights from the top item, whose upper edge is the client's. Items above it are
    // subtracted: with heights of 16 and top 3, item 1 starts 32 above the client area.
    if (index >= c->top)
        for (int i = c->top; i < index; ++i) y += c->items[static_cast<std::size_t>(i)].height;
    else
        for (int i = index; i < c->top; ++i) y -= c->items[static_cast<std::size_t>(i)].height;
    return Rect{client.left, y, client.right, y + c->items[static_cast<std::size_t>(index)].height};
}

int list_item_at(Window list, Point p)
{
    Control* c = list_of(list);
    if (!c) return -1;
    const Rect client = list_client(*c);
    if (!client.contains(p)) return -1;
    int y = client.top;
    // Only items from the top down to the client's lower edge can be hit; a point below the last
    // item gives -1.
    for (int i = c->top; i < static_cast<int>(c->items.size()) && y < client.bottom; ++i) {
        const int h = c->items[static_cast<std::size_t>(i)].height;
        if (p.y >= y && p.y < y + h) return i;
        y += h;
    }
    return -1;
}

void list_set_redraw(Window list, bool redraw)
{
    Control* c = list_of(list);
    // Setting the state it already has reports nothing, so repeated calls cause no extra drawing.
    if (!c || c->redraw == redraw) return;
    c->redraw = redraw;
    changed(*c, Change::redraw);
}

} // namespace platform
