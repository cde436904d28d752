#pragma once
// What a decoded picture hands on: the 40-byte bitmap header (laid out as a
// Windows BITMAPINFOHEADER), 256 colour entries, the pixel buffer and the
// picture's offset on the logical screen.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace codecs {

// The 40-byte header of a device-independent bitmap. Stored little-endian in
// files; kept as fields here.
struct BitmapHeader {
    static constexpr std::size_t bytes = 40;

    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 1;
    std::uint16_t bit_count = 8;
    std::uint32_t compression = 0;
    std::uint32_t image_size = 0;
    std::int32_t x_pels_per_meter = 0;
    std::int32_t y_pels_per_meter = 0;
    std::uint32_t colours_used = 0;
    std::uint32_t colours_important = 0;

    // The 40 bytes as a file holds them.
    void store(std::uint8_t* out) const;
    static BitmapHeader load(const std::uint8_t* in);

    bool operator==(const BitmapHeader&) const = default;
};

// The compression field of a bitmap header: rows as stored, or run-length
// codes of 8 or 4 bits per pixel.
namespace compression {
inline constexpr std::uint32_t none = 0;
inline constexpr std::uint32_t rle8 = 1;
inline constexpr std::uint32_t rle4 = 2;
} // namespace compression

// One colour entry in bitmap order: blue, green, red, reserved.
struct ColourEntry {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;
    bool operator==(const ColourEntry&) const = default;
};
using ColourEntries = std::array<ColourEntry, 256>;

// A zero-filled pixel buffer that owns its memory. Large buffers are taken
// from the system lazily, so a big empty picture costs nothing until filled.
class PixelBuffer {
public:
    // Largest buffer handed out (bytes). A picture that would need more is
    // answered as an allocation failure (no_memory).
    static constexpr std::size_t max_bytes = std::size_t{1} << 28;

    PixelBuffer() = default;
    PixelBuffer(PixelBuffer&&) noexcept = default;
    PixelBuffer& operator=(PixelBuffer&&) noexcept = default;

    // Replaces the buffer with `n` zero bytes (at least one byte is always
    // allocated). False, with no buffer held, when the memory is not there or
    // n exceeds max_bytes. Shows no message.
    bool allocate(std::size_t n);
    void release() { data_.reset(); size_ = 0; }

    std::uint8_t* data() { return data_.get(); }
    const std::uint8_t* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return !data_; }

private:
    struct Free { void operator()(std::uint8_t* p) const { std::free(p); } };
    std::unique_ptr<std::uint8_t, Free> data_;
    std::size_t size_ = 0;
};

// The image header with its colours and pixels. For a GIF image the header is
// 8 bits per pixel and the pixels are a bottom-up buffer of stride() x height
// bytes (at least; the decoder allocates 10 spare rows). For a BMP file the
// header and colour entries are exactly as read and the pixels as stored:
// the rows, or for a run-length coded file its codes.
struct ImageInfo {
    BitmapHeader header;
    ColourEntries colours{};
    PixelBuffer pixels;
    int left = 0;            // offset of the picture on the logical screen
    int top = 0;
    // Number of palette entries to make for this picture: the colours-used
    // field for a GIF image; 2 to the power of the bit count in 16 bits for a
    // BMP file (0 for 16 bits per pixel and more).
    int colour_count = 0;

    // Bytes per stored row: ((bit count x width) + 31) / 32 x 4, which is the
    // width rounded up to a multiple of 4 for an 8-bit picture.
    std::size_t stride() const;
};

} // namespace codecs
