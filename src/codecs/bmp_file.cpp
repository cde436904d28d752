#include "codecs/bmp_file.h"

#include <algorithm>
#include <cstring>

#include "codecs/little_endian.h"
#include "platform/file.h"

namespace codecs {

bool is_bmp_name(std::string_view name)
{
    if (name.size() < 3) return false;
    const std::string_view ext = name.substr(name.size() - 3);
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return up(ext[0]) == 'B' && up(ext[1]) == 'M' && up(ext[2]) == 'P';
}

namespace {

// The most bytes of run-length codes an encoder writes for a picture: every
// pixel a run of its own, an end-of-row code per row, the end code. Longer
// data holds nothing more to show.
std::uint64_t longest_run_length_data(std::uint32_t width, std::uint32_t rows)
{
    return 2 * std::uint64_t{width} * rows + 2 * std::uint64_t{rows} + 2;
}

} // namespace

BmpResult load_bmp(std::string_view name, ImageInfo& image)
{
    platform::File file = platform::File::open_read(name);
    if (!file) return BmpResult::unreadable;

    std::uint8_t offset_bytes[4];
    if (!file.seek(10) || file.read(offset_bytes, 4) < 4) return BmpResult::unreadable;
    const std::uint32_t data_offset = get32(offset_bytes);

    std::uint8_t header[BitmapHeader::bytes];
    if (file.read(header, sizeof header) < sizeof header) return BmpResult::unreadable;
    const BitmapHeader h = BitmapHeader::load(header);
    // Always 256 colour entries, whatever the header says; a short file
    // leaves the rest of them black. They follow the header: the larger
    // headers of today's paint programs keep more fields after the first 40
    // bytes (colour masks, colour space).
    if (h.size > BitmapHeader::bytes && !file.seek(14 + std::int64_t{h.size})) return BmpResult::unreadable;
    std::uint8_t colours[1024] = {};
    file.read(colours, sizeof colours);

    const std::uint32_t width = static_cast<std::uint16_t>(h.width);
    // A negative height stores the rows top-down.
    const std::uint32_t rows = static_cast<std::uint16_t>(h.height < 0 ? 0u - static_cast<std::uint32_t>(h.height)
                                                                        : static_cast<std::uint32_t>(h.height));
    // Row widths are 16-bit sums: bit count x width + 31 below 32768.
    const std::uint64_t row_bits = std::uint64_t{h.bit_count} * width + 31;
    if (row_bits >= 32768) return BmpResult::unreadable;
    const std::size_t stride = static_cast<std::size_t>(row_bits / 32 * 4);
    const std::int64_t size = file.size();
    if (size < 0 || data_offset > static_cast<std::uint64_t>(size)) return BmpResult::unreadable;
    const std::uint64_t after_offset = static_cast<std::uint64_t>(size) - data_offset;

    // Rows as stored fill stride x rows bytes; run-length codes are as long
    // as they are, and the display expands them.
    std::uint64_t bytes = std::uint64_t{stride} * rows;
    if (h.compression == compression::rle8 || h.compression == compression::rle4) {
        bytes = std::min(after_offset, longest_run_length_data(width, rows));
        if (bytes == 0) return BmpResult::unreadable;
    } else if (bytes > after_offset) {
        return BmpResult::unreadable;
    }
    if (!file.seek(data_offset)) return BmpResult::unreadable;

    if (!image.pixels.allocate(static_cast<std::size_t>(bytes))) return BmpResult::no_memory;
    if (file.read(image.pixels.data(), static_cast<std::size_t>(bytes)) < bytes) {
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

CaptureResult capture_bitmap(const platform::Surface& bitmap, CapturedImage& out)
{
    const std::size_t width = static_cast<std::size_t>(bitmap.width());
    const std::size_t height = static_cast<std::size_t>(bitmap.height());
    out.header = BitmapHeader{};
    out.header.width = bitmap.width();
    out.header.height = bitmap.height();
    out.header.bit_count = 24;
    out.stride = (3 * width + 3) & ~std::size_t{3};
    out.image_bytes = out.stride * height;
    if (!out.pixels.allocate(out.image_bytes)) return CaptureResult::no_memory;
    if (bitmap.empty()) {
        out.pixels.release();
        return CaptureResult::no_bits;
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
    return CaptureResult::captured;
}

bool write_bmp_file(std::string_view name, const CapturedImage& image)
{
    if (image.pixels.empty() || image.pixels.size() < image.image_bytes) return false;
    // Written beside its name and renamed into place: a failed write leaves
    // what was there.
    platform::PendingFile pending;
    if (!pending.begin(name)) return false;
    platform::File& file = pending.file();
    std::uint8_t head[14] = {'B', 'M'};
    put32(head + 2, static_cast<std::uint32_t>(54 + image.image_bytes));
    put32(head + 10, 54);
    std::uint8_t info[BitmapHeader::bytes];
    image.header.store(info);
    const bool written = file.write(head, sizeof head) == sizeof head && file.write(info, sizeof info) == sizeof info &&
                         (image.image_bytes == 0 || file.write(image.pixels.data(), image.image_bytes) == image.image_bytes);
    return written && pending.commit();
}

} // namespace codecs
