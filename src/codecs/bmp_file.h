#pragma once
// BMP files: loading one as a picture, capturing a surface as a 24-bit
// bottom-up image, and writing a captured image as a BMP file.

#include <string_view>

#include "codecs/image_info.h"
#include "platform/surface.h"

namespace codecs {

// A file is read as a BMP file when the last three characters of its name
// are "BMP" in any case.
bool is_bmp_name(std::string_view name);

enum class BmpResult {
    loaded,
    unreadable,   // cannot be opened, or is short, or its rows would run past the
                  // file or beyond 16-bit row arithmetic, or it has no pixel
                  // data at all; no message
    no_memory,    // the pixel buffer could not be had ("1 Insufficient memory for image")
};

// Loads a BMP file: the 40-byte header, always 1024 colour bytes (whatever
// the header says about its colours; they follow the header, which may be
// longer than 40 bytes), then the pixel data from the pixel data offset, as
// stored: stride x rows bytes of rows, or for run-length codes (RLE8, RLE4)
// what the file holds there, up to the most an encoder writes for the
// picture. width and rows are the low 16 bits of the header's width and
// height (of its magnitude: a negative height stores the rows top-down);
// stride = ((bit count x width) + 31) / 32 x 4, which must stay below 32768
// in 16 bits. Sets colour_count = 2^(bit count) in 16 bits. The header goes
// to the display unchanged (left and top 0).
BmpResult load_bmp(std::string_view name, ImageInfo& image);

// A captured picture: a 24-bit bottom-up image, rows blue-green-red, each
// padded to 4 bytes.
struct CapturedImage {
    BitmapHeader header;          // 40, width, height, 1, 24, the rest 0
    PixelBuffer pixels;
    std::size_t image_bytes = 0;  // stride x height
    std::size_t stride = 0;       // (3 x width + 3) rounded down to a multiple of 4
};

enum class CaptureResult {
    captured,
    no_memory,   // no buffer ("1 Insufficient memory for image")
    no_bits,     // an empty surface, no buffer ("Unable to get image bits")
};

// Captures `bitmap` into `out`.
CaptureResult capture_bitmap(const platform::Surface& bitmap, CapturedImage& out);

// Writes a captured image as a BMP file (created, replacing an existing one):
// the 14-byte file header ("BM", 54 + image bytes, 0, 0, 54), the 40-byte
// header, the pixel rows; three writes. False when the file cannot be
// created or written (no message).
bool write_bmp_file(std::string_view name, const CapturedImage& image);

} // namespace codecs
