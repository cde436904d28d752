#pragma once
// Where a colour lies in a picture, for tests that check what was drawn.

#include "platform/geometry.h"
#include "platform/surface.h"

#include <algorithm>

namespace pixels {

// The bounding box of the pixels of colour `c`; an empty rectangle when
// there are none.
inline platform::Rect extent_of(const platform::Surface& s, platform::Colour c)
{
    platform::Rect r{s.width(), s.height(), 0, 0};
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.at(x, y) == c) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
    return r.empty() ? platform::Rect{} : r;
}

} // namespace pixels
