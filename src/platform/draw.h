#pragma once
// Software drawing onto surfaces: the bit-block transfers, stretches, lines
// and rectangles of the old drawing calls, done on 32-bit pixels in memory.
// Every function clips to the destination (and source) surface: nothing is
// ever written or read outside a surface, whatever the coordinates.

#include "platform/geometry.h"
#include "platform/surface.h"

#include <optional>

namespace platform {

// A bitmap is a surface; the name is kept where the program thinks in bitmaps.
using Bitmap = Surface;

// Fills `r` with `c`.
void fill_rect(Surface& dst, Rect r, Colour c);

// Draws the one-pixel outline of `r` (the pixels just inside its edges).
void frame_rect(Surface& dst, Rect r, Colour c);

// Draws a one-pixel line from `from` towards `to`; the end point itself is
// not drawn, so lines joined end to start never draw a pixel twice.
void draw_line(Surface& dst, Point from, Point to, Colour c);

// Copies `from` (a rectangle of src) to dst with its top-left corner at `at`.
// With `transparent`, source pixels exactly equal to that colour are skipped
// and the destination shows through; no other colour is treated specially.
void copy(Surface& dst, Point at, const Surface& src, Rect from,
          std::optional<Colour> transparent = std::nullopt);

// A destination area for stretching: an origin and a signed size. A negative
// width covers the columns x + width to x - 1 and mirrors the picture left to
// right (the column next to x shows the source's first column); a negative
// height does the same for rows, upside down.
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Stretches `from` (a rectangle of src, positive size) onto the area `to` of
// dst, nearest pixel: destination pixel i of n shows source pixel i * m / n
// of m, counted from the mirrored side when the size is negative. A zero-sized
// area draws nothing. `transparent` works as for copy.
void stretch(Surface& dst, Area to, const Surface& src, Rect from,
             std::optional<Colour> transparent = std::nullopt);

} // namespace platform
