#pragma once
// Turning a decoded picture (GIF or BMP) into a device bitmap with its
// palette, and the card-wide palette that a card may carry.

#include <array>
#include <cstdint>
#include <memory>

#include "codecs/colour_pairs.h"
#include "codecs/image_info.h"
#include "codecs/palette.h"
#include "platform/surface.h"

namespace codecs {

// The 8-bit colour indices of a picture and the colours they stand for,
// kept while its device bitmap's pixels are not made yet.
struct IndexedPixels {
    PixelBuffer indices;      // rows of `stride` bytes
    std::uint64_t stride = 0;
    bool bottom_up = true;
    ColourTable colours{};
};

// A picture as the stage keeps it: the device bitmap (32-bit 0x00RRGGBB,
// rows top-down) and its palette. `card_palette` marks a palette that is the
// card's shared one rather than the picture's own. While `indexed` is set,
// the bitmap has its size but not its pixels: make_colours makes them, and
// draw_colours draws the picture without making them (a picture painted
// once and replaced is turned into colours once, straight into the window).
struct Picture {
    platform::Surface bitmap;
    std::shared_ptr<const Palette> palette;   // none when shown without one
    bool card_palette = false;
    std::shared_ptr<const IndexedPixels> indexed;

    bool has_bitmap() const { return !bitmap.empty(); }
    bool colours_pending() const { return indexed != nullptr; }
};

// Makes the bitmap's pixels from the kept indices; nothing when they are made.
void make_colours(Picture& picture);

// Writes the whole picture into `dst` at its top-left corner, as copying its
// bitmap there would; `dst` must be at least the picture's size.
void draw_colours(const Picture& picture, platform::Surface& dst, ColourPairs* pairs = nullptr);

// The device bitmap of a picture: every pixel through the colour entries
// (8 bits and fewer), or its own blue-green-red bytes (24 and 32 bits; 16 bits
// as 5-5-5). Rows are read bottom-up unless the height is negative. RLE8 and
// RLE4 codes (bottom-up, 8 and 4 bits) are expanded first; a damaged stream
// shows what it drew before it broke. An empty surface when it cannot be made
// (no pixels, a size of zero, another compression or an unknown format, or
// fewer pixel bytes than the header needs). `reuse`, a bitmap no longer
// shown, lends its pixels when it has the picture's size, so a run of
// pictures of one size takes no new memory.
platform::Surface make_device_bitmap(const ImageInfo& image, platform::Surface reuse = {});

// How the caller wants a picture shown. The composer's thumbnails and the
// frame editor's editing state show pictures without palettes.
struct ShowOptions {
    bool without_palette = false;
    // An 8-bit picture keeps its indices; its pixels are made when needed.
    bool colours_when_drawn = false;
};

// Shows a picture: builds the image palette record of `palettes` (version
// 0x300, entry count = colour count, red, green, blue, flags 0); unless shown
// without a palette, makes the palette from the palette source (the image
// record, or the card record after a palette marker); makes the device
// bitmap; releases image.pixels. When no bitmap can be made, returns a
// picture without a bitmap (and without a palette): the caller says
// "Display of above file failed." with the file name as caption. `reuse`
// is handed to make_device_bitmap.
Picture show_image(ImageInfo& image, Palettes& palettes, ShowOptions options = {}, platform::Surface reuse = {});

} // namespace codecs
