#include "codecs/bmp_file.h"

#include <cstring>

#include "codecs/little_endian.h"
#include "platform/file.h"
#include "platform/message_box.h"

namespace codecs {

bool is_bmp_name(std::string_view name)
{
    if (name.size() < 3) return false;
    const std::string_view ext = name.substr(name.size() - 3);
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return up(ext[0]) == 'B' && up(ext[1]) == 'M' && up(ext[2]) == 'P';
}

BmpResult load_bmp(std::string_view name, ImageInfo& image)
{
    platform::File file = platform::File::open_read(name);
    if (!file) return BmpResult::unreadable;

    std::uint8_t offset_bytes[4];
    if (!file.seek(10) || file.read(offset_bytes, 4) < 4) return BmpResult::unreadable;
    const std::uint32_t data_offset = get32(offset_bytes);

    std::uint8_t header[BitmapHeader::bytes];
    if (file.read(header, sizeof header) < sizeof header) return BmpResult::unreadable;
    // Always 256 colour entries, whatever the header says; a short file
    // leaves the rest of them black.
    std::uint8_t colours[1024] = {};
    file.read(colours, sizeof colours);

    const BitmapHeader h = BitmapHeader::load(header);
    const std::uint32_t width = static_cast<std::uint16_t>(h.width);
    const std::uint32_t rows = static_cast<std::uint16_t>(h.height);
    // Row widths are 16-bit sums: bit count x width + 31 below 32768.
    const std::uint64_t row_bits = std::uint64_t{h.bit_count} * width + 31;
    if (row_bits >= 32768) return BmpResult::unreadable;
    const std::size_t stride = static_cast<std::size_t>(row_bits / 32 * 4);
    const std::size_t bytes = stride * rows;
    const std::int64_t size = file.size();
    if (size < 0 || static_cast<std::uint64_t>(data_offset) + bytes > static_cast<std::uint64_t>(size))
        return BmpResult::unreadable;
    if (!file.seek(data_offset)) return BmpResult::unreadable;

    if (!allocate_pixels(image.pixels, bytes)) return BmpResult::no_memory;
    if (file.read(image.pixels.data(), bytes) < bytes) {
        image.pixels.release();
        return BmpResult::unreadable;
    }

    image.header = h;
    for (int i = 0; i < 256; ++i)
        image.colours[i] = ColourEntry{colours[4 * i], colours[4 * i + 1], colours[4 * i + 2], colours[4 * i + 3]};
    image.colour_count = h.bit_count < 16 ? static_cast<std::uint16_t>(1u << h.bit_count) : 0;
    image.left = 0;
    image.top = 0;
    return BmpResult::loaded;
}

bool capture_bitmap(const platform::Surface& bitmap, CapturedImage& out)
{
    const std::size_t width = static_cast<std::size_t>(bitmap.width());
    const std::size_t height = static_cast<std::size_t>(bitmap.height());
    out.header = BitmapHeader{};
    out.header.width = bitmap.width();
    out.header.height = bitmap.height();
    out.header.bit_count = 24;
    out.stride = (3 * width + 3) & ~std::size_t{3};
    out.image_bytes = out.stride * height;
    if (!allocate_pixels(out.pixels, out.image_bytes)) return false;
    if (bitmap.empty()) {
        platform::message_box("Unable to get image bits", "Vorlin", platform::box::ok);
        out.pixels.release();
        return false;
    }
    for (std::size_t y = 0; y < height; ++y) {
        const platform::Colour* src = bitmap.row(static_cast<int>(y));
        std::uint8_t* dst = out.pixels.data() + (height - 1 - y) * out.stride;
        for (std::size_t x = 0; x < width; ++x) {
            dst[3 * x] = static_cast<std::uint8_t>(platform::blue_of(src[x]));
            dst[3 * x + 1] = static_cast<std::uint8_t>(platform::green_of(src[x]));
            dst[3 * x + 2] = static_cast<std::uint8_t>(platform::red_of(src[x]));
        }
    }
    return true;
}

bool write_bmp_file(std::string_view name, const CapturedImage& image)
{
    if (image.pixels.empty() || image.pixels.size() < image.image_bytes) return false;
    platform::File file = platform::File::create(name);
    if (!file) return false;
    std::uint8_t head[14] = {'B', 'M'};
    put32(head + 2, static_cast<std::uint32_t>(54 + image.image_bytes));
    put32(head + 10, 54);
    std::uint8_t info[BitmapHeader::bytes];
    image.header.store(info);
    return file.write(head, sizeof head) == sizeof head && file.write(info, sizeof info) == sizeof info &&
           (image.image_bytes == 0 || file.write(image.pixels.data(), image.image_bytes) == image.image_bytes);
}

} // namespace codecs
