#pragma once
// CARDICON: the program's icon, an open greeting card with a heart on its
// front and lines of writing inside. It is drawn here in code, so the
// program carries no picture file of its own.

#include "platform/surface.h"

namespace resources {

inline constexpr int card_icon_size = 32;
// Icons are shown opaque, so the card lies on the dialogs' light grey.
inline constexpr platform::Colour card_icon_background = platform::rgb(192, 192, 192);

// The 32 x 32 icon.
const platform::Surface& card_icon();

} // namespace resources
