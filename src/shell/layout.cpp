/*
 * Works out rectangles with integer arithmetic alone and touches no window.
 */
#include "shell/layout.h"

#include <algorithm>

namespace shell {

platform::Rect main_list_rect(platform::Size client, int base_unit_height)
{
    const int h = base_unit_height / 2;
    const int q = h / 2;
    // A base unit height of 16 gives h = 8 and q = 4: top 52, height less 60, so 8 pixels stay
    // free at the bottom.
    return platform::Rect::of(h, 7 * h - q, client.width - 2 * h, client.height - (8 * h - q));
}

platform::Rect card_window_rect(platform::Size screen, platform::Size picture)
{
    const int left = std::max(0, (screen.width - picture.width) / 2);
    const int top = std::max(0, (screen.height - picture.height) / 2);
    return {left, top, left, top};
}

} // namespace shell
