#include "codecs/picture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>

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

static_assert(std::endian::native == std::endian::little, "four indices are read as one little-endian word");

// One row of 8-bit colour indices through the colour table. Four indices
// are loaded at once: the loop is bound by its loads and stores, and one
// load for four pixels leaves room for the table's. Kept out of line: where
// it is inlined, -O3 turns the loop into vector code that gathers the table
// entries one by one and runs at half the speed.
[[gnu::noinline]] void indices_to_colours(platform::Colour* dst, const std::uint8_t* src, std::uint64_t width, const platform::Colour* lut)
{
    std::uint64_t x = 0;
    for (; x + 4 <= width; x += 4) {
        std::uint32_t four;
        std::memcpy(&four, src + x, sizeof four);
        const platform::Colour a = lut[four & 0xFF], b = lut[(four >> 8) & 0xFF], c = lut[(four >> 16) & 0xFF],
                               d = lut[four >> 24];
        dst[x] = a;
        dst[x + 1] = b;
        dst[x + 2] = c;
        dst[x + 3] = d;
    }
    for (; x < width; ++x) dst[x] = lut[src[x]];
}

// The same through a table of index pairs: two pixels per lookup.
[[gnu::noinline]] void index_pairs_to_colours(platform::Colour* dst, const std::uint8_t* src, std::uint64_t width,
                                             const std::uint64_t* pairs)
{
    std::uint64_t x = 0;
    for (; x + 4 <= width; x += 4) {
        std::uint32_t four;
        std::memcpy(&four, src + x, sizeof four);
        const std::uint64_t a = pairs[four & 0xFFFF], b = pairs[four >> 16];
        std::memcpy(dst + x, &a, sizeof a);
        std::memcpy(dst + x + 2, &b, sizeof b);
    }
    // A lone index is the pair (index, 0), whose low half is its colour.
    for (; x < width; ++x) dst[x] = static_cast<platform::Colour>(pairs[src[x]]);
}

// The colours the entries of a picture stand for.
ColourTable colour_table(const ImageInfo& image)
{
    ColourTable lut{};
    for (std::size_t i = 0; i < lut.size(); ++i) {
        const ColourEntry& c = image.colours[i];
        lut[i] = platform::rgb(c.red, c.green, c.blue);
    }
    return lut;
}

// Whether a picture is 8-bit indices stored plainly with every row there:
// the pictures whose colours can wait until they are drawn.
bool plain_indices(const ImageInfo& image)
{
    const BitmapHeader& h = image.header;
    if (image.pixels.empty() || h.width <= 0 || h.height == 0) return false;
    if (h.bit_count != 8 || h.compression != compression::none) return false;
    const std::uint64_t width = static_cast<std::uint64_t>(h.width);
    const std::uint64_t rows = h.height < 0 ? std::uint64_t{0} - static_cast<std::int64_t>(h.height)
                                            : static_cast<std::uint64_t>(h.height);
    if (width * rows > max_bitmap_pixels) return false;
    return (width + 3) / 4 * 4 * rows <= image.pixels.size();
}

// The top-left width x rows pixels of kept indices of a picture `height`
// rows high, as colours into `dst`.
void indices_into(const IndexedPixels& kept, platform::Surface& dst, int width, int rows, int height,
                  const std::uint64_t* pairs = nullptr)
{
    for (int y = 0; y < rows; ++y) {
        const std::uint64_t from = static_cast<std::uint64_t>(kept.bottom_up ? height - 1 - y : y) * kept.stride;
        if (pairs)
            index_pairs_to_colours(dst.row(y), kept.indices.data() + from, static_cast<std::uint64_t>(width), pairs);
        else
            indices_to_colours(dst.row(y), kept.indices.data() + from, static_cast<std::uint64_t>(width),
                               kept.colours.data());
    }
}

} // namespace

void make_colours(Picture& picture)
{
    if (!picture.indexed) return;
    indices_into(*picture.indexed, picture.bitmap, picture.bitmap.width(), picture.bitmap.height(), picture.bitmap.height());
    picture.indexed.reset();
}

void draw_colours(const Picture& picture, platform::Surface& dst, ColourPairs* pairs)
{
    const int width = std::min(picture.bitmap.width(), dst.width());
    const int rows = std::min(picture.bitmap.height(), dst.height());
    if (picture.indexed) {
        indices_into(*picture.indexed, dst, width, rows, picture.bitmap.height(),
                     pairs ? pairs->table_for(picture.indexed->colours) : nullptr);
        return;
    }
    for (int y = 0; y < rows; ++y) std::copy_n(picture.bitmap.row(y), width, dst.row(y));
}

platform::Surface make_device_bitmap(const ImageInfo& image, platform::Surface reuse)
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

    const ColourTable table = colour_table(image);
    const platform::Colour* lut = table.data();

    // Every pixel of every row is set below.
    const bool reusable = reuse.width() == static_cast<int>(width) && reuse.height() == static_cast<int>(rows) &&
                          reuse.pixels().size() == width * rows;
    platform::Surface out = reusable ? std::move(reuse)
                                     : platform::Surface(static_cast<int>(width), static_cast<int>(rows), platform::Unfilled{});
    const bool bottom_up = h.height > 0;
    const auto source_row = [&](std::uint64_t y) {
        return stored->data() + (bottom_up ? rows - 1 - y : y) * stride;
    };
    const auto each_row = [&](auto convert) {
        for (std::uint64_t y = 0; y < rows; ++y) convert(out.row(static_cast<int>(y)), source_row(y));
    };
    switch (bits) {
    case 8: each_row([&](platform::Colour* dst, const std::uint8_t* src) { indices_to_colours(dst, src, width, lut); }); break;
    case 4:
        each_row([&](platform::Colour* dst, const std::uint8_t* src) {
            for (std::uint64_t x = 0; x < width; ++x) dst[x] = lut[(src[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F];
        });
        break;
    case 1:
        each_row([&](platform::Colour* dst, const std::uint8_t* src) {
            for (std::uint64_t x = 0; x < width; ++x) dst[x] = lut[(src[x / 8] >> (7 - x % 8)) & 1];
        });
        break;
    case 16:
        each_row([&](platform::Colour* dst, const std::uint8_t* src) {
            for (std::uint64_t x = 0; x < width; ++x) {
                const unsigned v = src[2 * x] | (src[2 * x + 1] << 8);
                const unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
                dst[x] = platform::rgb(r << 3 | r >> 2, g << 3 | g >> 2, b << 3 | b >> 2);
            }
        });
        break;
    case 24:
        each_row([&](platform::Colour* dst, const std::uint8_t* src) {
            for (std::uint64_t x = 0; x < width; ++x) dst[x] = platform::rgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
        });
        break;
    case 32:
        each_row([&](platform::Colour* dst, const std::uint8_t* src) {
            for (std::uint64_t x = 0; x < width; ++x) dst[x] = platform::rgb(src[4 * x + 2], src[4 * x + 1], src[4 * x]);
        });
        break;
    }
    return out;
}

Picture show_image(ImageInfo& image, Palettes& palettes, ShowOptions options, platform::Surface reuse)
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
    if (options.colours_when_drawn && plain_indices(image)) {
        const int width = image.header.width;
        const int rows = image.header.height < 0 ? -image.header.height : image.header.height;
        const bool reusable = reuse.width() == width && reuse.height() == rows;
        picture.bitmap = reusable ? std::move(reuse) : platform::Surface(width, rows, platform::Unfilled{});
        auto kept = std::make_shared<IndexedPixels>();
        kept->indices = std::move(image.pixels);
        kept->stride = (static_cast<std::uint64_t>(width) + 3) / 4 * 4;
        kept->bottom_up = image.header.height > 0;
        kept->colours = colour_table(image);
        picture.indexed = std::move(kept);
    } else {
        picture.bitmap = make_device_bitmap(image, std::move(reuse));
    }
    image.pixels.release();

    if (!picture.has_bitmap()) return {};
    return picture;
}

} // namespace codecs
