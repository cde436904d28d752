#pragma once
// List boxes: an ordered list of items, each a text and a number of the
// caller's (item data), at most one selected. Indices count from 0; an index
// out of range fails (false, -1, empty) and changes nothing.
//
// An owner-drawn list box (style::owner_draw_fixed or _variable) keeps its
// texts too, but the dialog draws each item on event::DrawItem; with variable
// height the dialog is asked each item's height on event::MeasureItem when
// the item is added. Changing the list does not send commands; only the
// user's selection sends notify::selection_change (style::notify).

#include "platform/geometry.h"
#include "platform/messages.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Adds an item at the end (in letter order for style::sorted); returns its index.
int list_add(Window list, std::string_view text, std::intptr_t data = 0);
// Inserts before `index` (-1 or the count: at the end); returns the index.
int list_insert(Window list, int index, std::string_view text, std::intptr_t data = 0);
// Removes an item; returns the number left, or -1.
int list_delete(Window list, int index);
void list_clear(Window list);
int list_count(Window list);

std::string list_text(Window list, int index);
std::intptr_t list_data(Window list, int index);   // 0 for a bad index
bool list_set_data(Window list, int index, std::intptr_t data);

// The selected index, or -1; list_select(-1) clears the selection. Selecting
// scrolls the item into view.
int list_selection(Window list);
bool list_select(Window list, int index);

// The first item whose text starts with `prefix` (letter case ignored),
// searching after `after` (-1: from the top) and wrapping; -1 when none.
int list_find(Window list, int after, std::string_view prefix);

// The first visible item, and scrolling to one.
int list_top_index(Window list);
bool list_set_top_index(Window list, int index);

// An item's height and its rectangle in the list box's client area (given
// the current scroll position; it may lie outside the visible part).
int list_item_height(Window list, int index);
bool list_set_item_height(Window list, int index, int height);
Rect list_item_rect(Window list, int index);
// The item at a point of the list box's client area, or -1.
int list_item_at(Window list, Point p);

// While redraw is off, changes are not drawn; turning it on draws the list.
void list_set_redraw(Window list, bool redraw);

} // namespace platform
