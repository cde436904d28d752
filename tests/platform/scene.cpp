#include "scene.h"

#include "platform/draw.h"
#include "platform/text.h"

using namespace platform;

void draw_scene(Surface& s)
{
    // A background of bands, so keyed pixels show what is behind them.
    for (int y = 0; y < scene_height; ++y)
        fill_rect(s, Rect{0, y, scene_width, y + 1}, rgb(0, 64 + y, 128));

    // A 16 x 12 sprite: magenta is its transparent colour; an arrow pointing right.
    constexpr Colour key = 0xFF00FF;
    Surface sprite(16, 12, key);
    fill_rect(sprite, Rect{0, 4, 10, 8}, 0xFFFF00);
    for (int i = 0; i < 6; ++i) fill_rect(sprite, Rect{10 + i, i, 11 + i, 12 - i}, 0xFF0000);
    // Zoomed three times and mirrored: it points left.
    stretch(s, Area{10 + 48, 20, -48, 36}, sprite, Rect{0, 0, 16, 12}, key);

    draw_line(s, Point{5, 100}, Point{155, 70}, 0xFFFFFF);

    Font serif;
    serif.family = FontFamily::roman;
    serif.height = 22;
    serif.weight = weight::bold;
    draw_text(s, serif, 70, 30, "Vorlin!", 0xFFFFFF);
}
