/*
 * Converts the bitmap header between its fields and its 40 stored bytes, manages the zeroed pixel
 * memory and works out the length of a row. store and load rely on the same offsets, so a change
 * to one must be matched in the other.
 */
#include "codecs/image_info.h"

#include "codecs/little_endian.h"

namespace codecs {

void BitmapHeader::store(std::uint8_t* out) const
{
    put32(out + 0, size);
    put32(out + 4, static_cast<std::uint32_t>(width));
    put32(out + 8, static_cast<std::uint32_t>(height));
    put16(out + 12, planes);
    put16(out + 14, bit_count);
    put32(out + 16, compression);
    put32(out + 20, image_size);
    put32(out + 24, static_cast<std::uint32_t>(x_pels_per_meter));
    put32(out + 28, static_cast<std::uint32_t>(y_pels_per_meter));
    put32(out + 32, colours_used);
    put32(out + 36, colours_important);
}

BitmapHeader BitmapHeader::load(const std::uint8_t* in)
{
    BitmapHeader h;
    h.size = get32(in + 0);
    h.width = static_cast<std::int32_t>(get32(in + 4));
    h.height = static_cast<std::int32_t>(get32(in + 8));
    h.planes = static_cast<std::uint16_t>(get16(in + 12));
    h.bit_count = static_cast<std::uint16_t>(get16(in + 14));
    h.compression = get32(in + 16);
    h.image_size = get32(in + 20);
    h.x_pels_per_meter = static_cast<std::int32_t>(get32(in + 24));
    h.y_pels_per_meter = static_cast<std::int32_t>(get32(in + 28));
    h.colours_used = get32(in + 32);
    h.colours_important = get32(in + 36);
    return h;
}

bool PixelBuffer::allocate(std::size_t n)
{
    // The old buffer goes first, so a failure below leaves an empty buffer of size 0.
    release();
    if (n > max_bytes) return false;
    // calloc may answer a request for 0 bytes with null, which would look like a failure.
    if (n == 0) n = 1;
    // calloc hands out large zeroed blocks without touching them.
    data_.reset(static_cast<std::uint8_t*>(std::calloc(n, 1)));
    if (!data_) return false;
    size_ = n;
    return true;
}

std::size_t ImageInfo::stride() const
{
    const std::size_t w = static_cast<std::uint16_t>(header.width);
    // Rounds the bits up to whole 32-bit words: 8 bits x 5 pixels is 40, plus 31 is 71, / 32 is 2,
    // x 4 is 8 bytes.
    return (header.bit_count * w + 31) / 32 * 4;
}

} // namespace codecs
