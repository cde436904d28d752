#pragma once
// Logical palettes kept as data: a record shaped like a Windows LOGPALETTE
// (version 0x300, entry count, 256 entries of red, green, blue, flags).
// Displays are true colour, so a palette is never realised; it travels with
// its picture so that a card's pictures can share one set of colours.

#include <array>
#include <cstdint>

namespace codecs {

struct PaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t flags = 0;
    bool operator==(const PaletteEntry&) const = default;
};

struct Palette {
    static constexpr std::uint16_t palette_version = 0x300;
    std::uint16_t version = palette_version;
    std::uint16_t count = 0;      // entries in use, 0 to 256
    std::array<PaletteEntry, 256> entries{};
    bool operator==(const Palette&) const = default;
};

// Which record the next picture's palette is made from. A player reset makes
// it the image's own palette; a palette marker in a card switches it to the
// card palette for the rest of that card.
enum class PaletteSource { image, card };

// The two palette records a decoder keeps and which one pictures use.
struct Palettes {
    Palette card;    // built from the global table whenever a header is read
    Palette image;   // rebuilt for every picture shown
    PaletteSource source = PaletteSource::image;
};

} // namespace codecs
