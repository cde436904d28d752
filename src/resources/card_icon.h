#pragma once
// CARDICON: the program's icon, an open greeting card with a heart on its
// front and lines of writing inside. It is drawn here in code, so the
// program carries no picture file of its own.

#include "platform/surface.h"

namespace resources {

inline constexpr int card_icon_size = 32;
// Pixels of this colour are not part of the icon.
inline constexpr platform::Colour card_icon_transparent = platform::rgb(255, 0, 255);

// The 32 x 32 icon; pixels outside the card are card_icon_transparent.
const platform::Surface& card_icon();

} // namespace resources
