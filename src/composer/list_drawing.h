#pragma once
// Drawing the main list's items. While the composer's list is on screen
// every item has a film strip at its left, 68 pixels wide with holes down
// both edges; an item with a picture (52 pixels high) shows its thumbnail
// framed in the strip, unless thumbnails are switched off. The text starts
// 70 pixels from the left at the item's top, the selected one inverted.


#include "platform/messages.h"

namespace composer {

struct ComposerState;

// Geometry of the strip, from the item's left edge.
inline constexpr int strip_width = 68;
inline constexpr int item_text_x = 70;
inline constexpr int thumbnail_frame_left = 5;     // frame (5, 0) to (63, 51)
inline constexpr int thumbnail_frame_right = 63;
inline constexpr int thumbnail_frame_bottom = 51;
inline constexpr int thumbnail_min_item_height = 41;

void draw_list_item(ComposerState& s, platform::DrawItem& item);

} // namespace composer
