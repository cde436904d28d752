#pragma once
// Run-length coded BMP pixel data (RLE8 and RLE4) expanded into the rows an
// uncompressed BMP holds: bottom-up, each row padded to 4 bytes.
//
// The codes come in byte pairs. A pair "n c" with n > 0 is a run of n pixels
// (RLE8: n times index c; RLE4: the two nibbles of c by turns, high first).
// A pair "0 c" is an escape: c = 0 ends the row, 1 ends the bitmap, 2 is a
// move of the next two bytes (right, then up: to later rows of the buffer),
// and 3 to 255 is an absolute run of c pixels stored as they are (RLE8: c
// bytes; RLE4: c nibbles), padded to an even number of bytes.

#include <cstddef>
#include <cstdint>
#include <span>

namespace codecs {

enum class RleFormat { rle8, rle4 };

enum class RleStatus {
    complete,     // the end of the bitmap: its code, or a row or move past the last row
    data_ended,   // the codes ran out first; the rows keep what was decoded
    no_room,      // `rows_out` is smaller than the image; nothing was written
};

// Bytes in one expanded row: 8 or 4 bits per pixel, rounded up to 4 bytes.
std::size_t rle_stride(RleFormat format, std::uint32_t width);

// Expands `codes` into `rows_out`, which holds `rows` rows of rle_stride()
// bytes and is expected to be zero-filled: pixels the codes skip (moves, rows
// ended early) keep index 0. Pixels beyond the width or the last row are
// dropped, so nothing outside the image is ever written, and each pair of
// codes is read once, so the work is bounded by the data.
RleStatus decode_rle(RleFormat format, std::span<const std::uint8_t> codes, std::uint32_t width,
                     std::uint32_t rows, std::span<std::uint8_t> rows_out);

} // namespace codecs
