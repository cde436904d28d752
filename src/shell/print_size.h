#pragma once
// How big a printed stage is: one picture pixel is 1/60 inch, and a picture
// wider than the page is scaled down to the page width (its height may then
// still exceed the page).

#include "platform/geometry.h"

namespace shell {

platform::Size printed_size(platform::Size picture, int dots_per_inch_x, int dots_per_inch_y, int page_width);

} // namespace shell
