#include "shell/print_size.h"

namespace shell {

platform::Size printed_size(platform::Size picture, int dots_per_inch_x, int dots_per_inch_y, int page_width)
{
    // 64-bit intermediates: a large picture on a 1200 dpi printer overflows int.
    long long width = static_cast<long long>(picture.width) * dots_per_inch_x / 60;
    long long height = static_cast<long long>(picture.height) * dots_per_inch_y / 60;
    if (page_width < width) {
        height = height * page_width / width;
        width = page_width;
    }
    return {static_cast<int>(width), static_cast<int>(height)};
}

} // namespace shell
