/*
 * Builds 256-entry colour tables from RGB bytes and uses them to turn one-byte-per-pixel pictures
 * into true-colour surfaces.
 */
#include "platform/palette.h"

namespace platform {

Palette palette_from_rgb(const std::uint8_t* triples, int count)
{
    Palette p;
    if (!triples || count <= 0) return p;
    if (count > 256) count = 256;
    for (int i = 0; i < count; ++i)
        p.entries[static_cast<std::size_t>(i)] = rgb(triples[3 * i], triples[3 * i + 1], triples[3 * i + 2]);
    p.count = count;
    return p;
}

Surface to_surface(const IndexedPicture& pic, const Palette& palette)
{
    if (!pic.indices || pic.width <= 0 || pic.height <= 0) return {};
    Surface s(pic.width, pic.height);
    for (int y = 0; y < pic.height; ++y) {
        // Output rows run top-down, so a bottom-up picture is read from its last stored row: with
        // height 3, y 0 reads row 2 and y 2 reads row 0.
        const int src_row = pic.bottom_up ? pic.height - 1 - y : y;
        const std::uint8_t* in = pic.indices + static_cast<std::ptrdiff_t>(src_row) * pic.stride;
        Colour* out = s.row(y);
        for (int x = 0; x < pic.width; ++x) out[x] = palette.entries[in[x]];
    }
    return s;
}

} // namespace platform
