#include "codecs/picture.h"

#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "codecs/rle_decoder.h"

namespace codecs {

namespace {

// Largest device bitmap made, in pixels (a gigabyte of surface otherwise
// fits in a small 1-bit file).
constexpr std::uint64_t max_bitmap_pixels = PixelBuffer::max_bytes / 4;

// The run-length format of a header, when its compression is one the display
// expands: RLE8 for 8 bits, RLE4 for 4 bits, and rows bottom-up only (a
// top-down bitmap cannot be run-length coded).
std::optional<RleFormat> run_length_format(const BitmapHeader& h)
{
    if (h.height < 0) return std::nullopt;
    if (h.compression == compression::rle8 && h.bit_count == 8) return RleFormat::rle8;
    if (h.compression == compression::rle4 && h.bit_count == 4) return RleFormat::rle4;
    return std::nullopt;
}

} // namespace

platform::Surface make_device_bitmap(const ImageInfo& image)
{
    const BitmapHeader& h = image.header;
    if (image.pixels.empty() || h.width <= 0 || h.height == 0) return {};
    const std::optional<RleFormat> run_length = run_length_format(h);
    if (h.compression != compression::none && !run_length) return {};
    const unsigned bits = h.bit_count;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return {};

    const std::uint64_t width = static_cast<std::uint64_t>(h.width);
    const std::uint64_t rows = h.height < 0 ? std::uint64_t{0} - static_cast<std::int64_t>(h.height)
                                            : static_cast<std::uint64_t>(h.height);
    if (width * rows > max_bitmap_pixels) return {};
    const std::uint64_t stride = (bits * width + 31) / 32 * 4;

    // Run-length codes become the rows an uncompressed file would hold. A
    // damaged stream stops where it breaks; the rows keep what it drew.
    PixelBuffer expanded;
    const PixelBuffer* stored = &image.pixels;
    if (run_length) {
        if (!expanded.allocate(static_cast<std::size_t>(stride * rows))) return {};
        const std::span<const std::uint8_t> codes(image.pixels.data(), image.pixels.size());
        const std::span<std::uint8_t> out(expanded.data(), expanded.size());
        if (decode_rle(*run_length, codes, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(rows), out) ==
            RleStatus::no_room)
            return {};
        stored = &expanded;
    }
    if (stride * rows > stored->size()) return {};

    platform::Colour lut[256];
    for (int i = 0; i < 256; ++i) {
        const ColourEntry& c = image.colours[i];
        lut[i] = platform::rgb(c.red, c.green, c.blue);
    }

    // Every pixel of every row is set below.
    platform::Surface out(static_cast<int>(width), static_cast<int>(rows), platform::Unfilled{});
    const bool bottom_up = h.height > 0;
    for (std::uint64_t y = 0; y < rows; ++y) {
        const std::uint8_t* src = stored->data() + (bottom_up ? rows - 1 - y : y) * stride;
        platform::Colour* dst = out.row(static_cast<int>(y));
        switch (bits) {
        case 8:
            for (std::uint64_t x = 0; x < width; ++x) dst[x] = lut[src[x]];
            break;
        case 4:
            for (std::uint64_t x = 0; x < width; ++x) dst[x] = lut[(src[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F];
            break;
        case 1:
            for (std::uint64_t x = 0; x < width; ++x) dst[x] = lut[(src[x / 8] >> (7 - x % 8)) & 1];
            break;
        case 16:
            for (std::uint64_t x = 0; x < width; ++x) {
                const unsigned v = src[2 * x] | (src[2 * x + 1] << 8);
                const unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
                dst[x] = platform::rgb(r << 3 | r >> 2, g << 3 | g >> 2, b << 3 | b >> 2);
            }
            break;
        case 24:
            for (std::uint64_t x = 0; x < width; ++x)
                dst[x] = platform::rgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
            break;
        case 32:
            for (std::uint64_t x = 0; x < width; ++x)
                dst[x] = platform::rgb(src[4 * x + 2], src[4 * x + 1], src[4 * x]);
            break;
        }
    }
    return out;
}

Picture show_image(ImageInfo& image, Palettes& palettes, ShowOptions options)
{
    Palette& own = palettes.image;
    own.version = Palette::palette_version;
    const int count = image.colour_count < 0 ? 0 : image.colour_count > 256 ? 256 : image.colour_count;
    own.count = static_cast<std::uint16_t>(count);
    for (int i = 0; i < count; ++i) {
        const ColourEntry& c = image.colours[i];
        own.entries[i] = PaletteEntry{c.red, c.green, c.blue, 0};
    }

    Picture picture;
    if (!options.without_palette) {
        const bool card = palettes.source == PaletteSource::card;
        picture.palette = std::make_shared<const Palette>(card ? palettes.card : own);
        picture.card_palette = card;
    }
    picture.bitmap = make_device_bitmap(image);
    image.pixels.release();

    if (!picture.has_bitmap()) return {};
    return picture;
}

} // namespace codecs
