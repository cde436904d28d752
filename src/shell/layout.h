#pragma once
// Geometry of the composer: where the main list goes when the window is
// sized, and where a card's window is placed before its first picture.

#include "platform/geometry.h"

namespace shell {

// The main list fills the client area below the label: with h half the
// dialog base unit height in pixels and q = h / 2, it sits at (h, 7h - q)
// and leaves h on the left and right and 8h - q of the height for the
// label above it.
platform::Rect main_list_rect(platform::Size client, int base_unit_height);

// A card's window is centred on the screen for the picture size the first
// step reported, never above or left of the screen, with no size of its own
// until the first background arrives.
platform::Rect card_window_rect(platform::Size screen, platform::Size picture);

} // namespace shell
