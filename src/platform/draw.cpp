/*
 * Draws straight into surfaces of 32-bit pixels, clipping as it goes. Rectangles are half open:
 * right and bottom lie just outside. fill_rect and copy cut their rectangles down before looping,
 * draw_line tests each pixel, and stretch clips the destination and then maps its pixels back to
 * the source. No state is kept between calls.
 */
#include "platform/draw.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

Rect bounds(const Surface& s) { return Rect{0, 0, s.width(), s.height()}; }

} // namespace

void fill_rect(Surface& dst, Rect r, Colour c)
{
    const Rect clip = intersect(r, bounds(dst));
    for (int y = clip.top; y < clip.bottom; ++y) {
        Colour* row = dst.row(y);
        for (int x = clip.left; x < clip.right; ++x) row[x] = c;
    }
}

void frame_rect(Surface& dst, Rect r, Colour c)
{
    // Without this test an empty rectangle would still leave marks: with left = right = 5 and some
    // height, the last call would fill column 4.
    if (r.empty()) return;
    fill_rect(dst, Rect{r.left, r.top, r.right, r.top + 1}, c);
    fill_rect(dst, Rect{r.left, r.bottom - 1, r.right, r.bottom}, c);
    fill_rect(dst, Rect{r.left, r.top, r.left + 1, r.bottom}, c);
    fill_rect(dst, Rect{r.right - 1, r.top, r.right, r.bottom}, c);
}

void draw_line(Surface& dst, Point from, Point to, Colour c)
{
    // Bresenham, stopping one step before the end point. The step count is
    // the longer side, so the loop is bounded whatever the coordinates.
    const long dx = std::labs(static_cast<long>(to.x) - from.x);
    // dy is kept at zero or below, so err can carry both distances in one sum.
    const long dy = -std::labs(static_cast<long>(to.y) - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    long err = dx + dy;
    long x = from.x;
    long y = from.y;
    const long steps = dx > -dy ? dx : -dy;
    for (long i = 0; i < steps; ++i) {
        // Pixels off the surface are skipped but the stepping goes on, so a line that starts
        // outside still enters at the right place.
        if (x >= 0 && y >= 0 && x < dst.width() && y < dst.height())
            dst.row(static_cast<int>(y))[x] = c;
        // From (0,0) to (4,2), dx = 4, dy = -2 and err starts at 2; the four steps draw (0,0),
        // (1,1), (2,1) and (3,2).
        const long e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

void copy(Surface& dst, Point at, const Surface& src, Rect from, std::optional<Colour> transparent)
{
    // Clip the source rectangle to the source, then the result to the destination.
    Rect s = intersect(from, bounds(src));
    if (s.empty()) return;
    // What is cut off the source's left or top moves the destination by as much: from.left = -3
    // with at.x = 10 gives s.left = 0 and ox = 13.
    const int ox = at.x + (s.left - from.left);
    const int oy = at.y + (s.top - from.top);
    const Rect d = intersect(Rect::of(ox, oy, s.width(), s.height()), bounds(dst));
    for (int y = d.top; y < d.bottom; ++y) {
        // d.left - ox is the number of columns lost at the destination's left edge; with ox = -2
        // reading starts two pixels further into the source row.
        const Colour* in = src.row(s.top + (y - oy)) + s.left + (d.left - ox);
        Colour* out = dst.row(y) + d.left;
        const int n = d.width();
        if (transparent) {
            const Colour key = *transparent;
            for (int i = 0; i < n; ++i)
                if (in[i] != key) out[i] = in[i];
        } else {
            std::copy_n(in, n, out);
        }
    }
}

void stretch(Surface& dst, Area to, const Surface& src, Rect from, std::optional<Colour> transparent)
{
    // A zero width or height would become a divisor below.
    if (to.width == 0 || to.height == 0 || from.empty()) return;
    const long dw = std::labs(static_cast<long>(to.width));
    const long dh = std::labs(static_cast<long>(to.height));
    const long sw = from.width();
    const long sh = from.height();
    // The destination columns and rows covered, whichever way they run.
    const long left = to.width > 0 ? to.x : static_cast<long>(to.x) + to.width;
    const long top = to.height > 0 ? to.y : static_cast<long>(to.y) + to.height;
    const long x0 = left < 0 ? 0 : left;
    const long y0 = top < 0 ? 0 : top;
    const long x1 = left + dw > dst.width() ? dst.width() : left + dw;
    const long y1 = top + dh > dst.height() ? dst.height() : top + dh;
    // This must come before the vector is sized, since a negative difference would turn into a
    // huge unsigned size.
    if (x0 >= x1 || y0 >= y1) return;

    // Source column for each destination column (-1: outside the source).
    std::vector<int> column(static_cast<std::size_t>(x1 - x0));
    for (long x = x0; x < x1; ++x) {
        // A negative width counts from the far side: x = 10 and width = -4 cover columns 6 to 9,
        // and column 9 gets i = 0.
        const long i = to.width > 0 ? x - left : (left + dw - 1) - x;
        // Three source columns on six destination columns give 0, 0, 1, 1, 2, 2; four on two give
        // 0 and 2.
        const long sx = from.left + i * sw / dw;
        column[static_cast<std::size_t>(x - x0)] = (sx >= 0 && sx < src.width()) ? static_cast<int>(sx) : -1;
    }
    for (long y = y0; y < y1; ++y) {
        const long j = to.height > 0 ? y - top : (top + dh - 1) - y;
        const long sy = from.top + j * sh / dh;
        // Rows and columns that fall outside the source leave the destination as it was.
        if (sy < 0 || sy >= src.height()) continue;
        const Colour* in = src.row(static_cast<int>(sy));
        Colour* out = dst.row(static_cast<int>(y));
        for (long x = x0; x < x1; ++x) {
            const int sx = column[static_cast<std::size_t>(x - x0)];
            if (sx < 0) continue;
            const Colour c = in[sx];
            if (transparent && c == *transparent) continue;
            out[x] = c;
        }
    }
}

} // namespace platform
