// Expands run-length codes into rows of exactly the picture's size, so a
// write outside the image is a heap overflow, and checks that the padding
// after each row's last pixel stays zero. The first four bytes choose the
// format (bit 0 of byte 0: RLE4), the width (bytes 1 and 2, below 1024) and
// the row count (byte 3); the rest are the codes.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "codecs/rle_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4) return 0;
    const codecs::RleFormat format = data[0] & 1 ? codecs::RleFormat::rle4 : codecs::RleFormat::rle8;
    const std::uint32_t width = (data[1] | data[2] << 8) % 1024;
    const std::uint32_t rows = data[3];
    const std::span<const std::uint8_t> codes(data + 4, size - 4);

    const std::size_t stride = codecs::rle_stride(format, width);
    std::vector<std::uint8_t> out(stride * rows);
    const codecs::RleStatus status = codecs::decode_rle(format, codes, width, rows, out);
    if (status == codecs::RleStatus::no_room) std::abort();

    const std::size_t used_bits = (format == codecs::RleFormat::rle8 ? 8 : 4) * std::size_t{width};
    for (std::uint32_t y = 0; y < rows; ++y) {
        const std::uint8_t* row = out.data() + y * stride;
        if (used_bits % 8 && (row[used_bits / 8] & 0x0F)) std::abort();
        for (std::size_t i = (used_bits + 7) / 8; i < stride; ++i)
            if (row[i]) std::abort();
    }

    // One byte short of the picture: refused, nothing written.
    if (!out.empty()) {
        std::vector<std::uint8_t> small(out.size() - 1);
        if (codecs::decode_rle(format, codes, width, rows, small) != codecs::RleStatus::no_room) std::abort();
    }
    return 0;
}
