#pragma once
// Palettes are plain data. Surfaces hold true colour, so a palette is never
// "realised": it only turns colour indices into colours, once, when an
// indexed picture becomes a surface.

#include "platform/surface.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

struct Palette {
    std::array<Colour, 256> entries{};   // 0x00RRGGBB
    int count = 0;                       // entries in use, 0 to 256

    bool operator==(const Palette&) const = default;
};

// Builds a palette from `count` (at most 256) RGB triples, three bytes each.
Palette palette_from_rgb(const std::uint8_t* triples, int count);

// An indexed picture: one byte per pixel, rows `stride` bytes apart, stored
// top-down or bottom-up (as device-independent bitmaps are).
struct IndexedPicture {
    const std::uint8_t* indices = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    bool bottom_up = false;
};

// The picture in true colour, top-down. An index at or past the palette's
// count takes whatever the 256-entry table holds there (black when never
// set), so no picture can read outside the table.
Surface to_surface(const IndexedPicture& picture, const Palette& palette);

} // namespace platform
