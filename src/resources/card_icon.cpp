#include "resources/card_icon.h"

namespace resources {

namespace {

using platform::rgb;

constexpr platform::Colour outline = rgb(0, 0, 128);
constexpr platform::Colour paper_inside = rgb(255, 255, 255);
constexpr platform::Colour paper_front = rgb(255, 244, 200);
constexpr platform::Colour fold = rgb(128, 128, 128);
constexpr platform::Colour heart = rgb(220, 0, 0);
constexpr platform::Colour heart_light = rgb(255, 128, 128);
constexpr platform::Colour writing = rgb(0, 96, 192);
constexpr platform::Colour shadow = rgb(64, 64, 64);

void fill(platform::Surface& s, int left, int top, int right, int bottom, platform::Colour c)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) s.set(x, y, c);
}

void outline_rect(platform::Surface& s, int left, int top, int right, int bottom, platform::Colour c)
{
    for (int x = left; x < right; ++x) { s.set(x, top, c); s.set(x, bottom - 1, c); }
    for (int y = top; y < bottom; ++y) { s.set(left, y, c); s.set(right - 1, y, c); }
}

// A heart around (cx, cy): two round lobes over a point, in doubled
// coordinates so the shape is symmetric about a pixel edge.
bool in_heart(int x, int y, int cx, int cy)
{
    const int dx = 2 * x + 1 - 2 * cx;
    const int dy = 2 * y + 1 - 2 * cy;
    const int lobe = 7;   // radius in half pixels
    const int ldx = dx < 0 ? dx + 7 : dx - 7;
    if (dy <= 0 && ldx * ldx + dy * dy <= lobe * lobe) return true;
    // The lower half narrows linearly to a point 9 pixels below the centre.
    return dy >= 0 && dy <= 18 && (dx < 0 ? -dx : dx) <= 14 - (dy * 14) / 18;
}

platform::Surface draw()
{
    platform::Surface s(card_icon_size, card_icon_size, card_icon_background);
    // A drop shadow, then the open card: inside page on the left, front on the right.
    fill(s, 4, 6, 31, 30, shadow);
    fill(s, 2, 4, 16, 28, paper_inside);
    fill(s, 16, 4, 29, 28, paper_front);
    outline_rect(s, 2, 4, 16, 28, outline);
    outline_rect(s, 15, 4, 29, 28, outline);
    for (int y = 5; y < 27; ++y) s.set(16, y, fold);
    // Writing inside.
    for (int line = 0; line < 5; ++line) {
        const int y = 9 + 3 * line;
        const int end = line == 4 ? 10 : 13;
        for (int x = 5; x < end; ++x) s.set(x, y, writing);
    }
    // The heart on the front, with a highlight on its left lobe.
    for (int y = 8; y < 24; ++y)
        for (int x = 16; x < 29; ++x)
            if (in_heart(x, y, 22, 13)) s.set(x, y, heart);
    s.set(19, 11, heart_light);
    s.set(20, 11, heart_light);
    s.set(19, 12, heart_light);
    return s;
}

} // namespace

const platform::Surface& card_icon()
{
    static const platform::Surface icon = draw();
    return icon;
}

} // namespace resources
