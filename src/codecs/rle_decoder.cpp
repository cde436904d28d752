#include "codecs/rle_decoder.h"

#include <algorithm>
#include <cstring>

namespace codecs {

namespace {

namespace escape {
constexpr std::uint8_t end_of_row = 0;
constexpr std::uint8_t end_of_bitmap = 1;
constexpr std::uint8_t move = 2;
// 3 to 255: an absolute run of that many pixels.
} // namespace escape

// The write position in the expanded rows. x stops at the width, so long
// runs and moves cannot carry it anywhere; y counts rows from the bottom.
class RowWriter {
public:
    RowWriter(RleFormat format, std::uint32_t width, std::uint32_t rows, std::span<std::uint8_t> out)
        : format_(format), width_(width), rows_(rows), stride_(rle_stride(format, width)), out_(out)
    {
    }

    bool past_last_row() const { return y_ >= rows_; }

    void end_row()
    {
        x_ = 0;
        ++y_;
    }

    void move(std::uint8_t right, std::uint8_t up)
    {
        x_ = std::min<std::uint32_t>(x_ + right, width_);
        y_ += up;
    }

    // n pixels of one index (RLE8), or of two nibbles by turns (RLE4).
    void run(std::uint32_t n, std::uint8_t c)
    {
        const std::uint32_t count = std::min(n, width_ - x_);
        if (count == 0) return;   // an empty picture has no rows to point at
        if (format_ == RleFormat::rle8) {
            std::memset(row() + x_, c, count);
        } else {
            for (std::uint32_t k = 0; k < count; ++k) put_nibble(x_ + k, k % 2 ? c & 0x0F : c >> 4);
        }
        x_ += count;
    }

    // Pixels stored as they are: one byte each (RLE8) or two a byte (RLE4).
    void absolute(std::span<const std::uint8_t> bytes, std::uint32_t pixels)
    {
        const std::uint32_t count = std::min(pixels, width_ - x_);
        if (count == 0) return;
        if (format_ == RleFormat::rle8) {
            std::memcpy(row() + x_, bytes.data(), count);
        } else {
            for (std::uint32_t k = 0; k < count; ++k) {
                const std::uint8_t b = bytes[k / 2];
                put_nibble(x_ + k, k % 2 ? b & 0x0F : b >> 4);
            }
        }
        x_ += count;
    }

private:
    std::uint8_t* row() { return out_.data() + static_cast<std::size_t>(y_) * stride_; }

    void put_nibble(std::uint32_t x, unsigned v)
    {
        std::uint8_t& b = row()[x / 2];
        b = x % 2 ? static_cast<std::uint8_t>((b & 0xF0) | v) : static_cast<std::uint8_t>((b & 0x0F) | v << 4);
    }

    RleFormat format_;
    std::uint32_t width_;
    std::uint32_t rows_;
    std::size_t stride_;
    std::span<std::uint8_t> out_;
    std::uint32_t x_ = 0;
    std::uint64_t y_ = 0;   // a move adds up to 255 a pair: wider than the row count
};

} // namespace

std::size_t rle_stride(RleFormat format, std::uint32_t width)
{
    const std::uint64_t bits = format == RleFormat::rle8 ? 8 : 4;
    return static_cast<std::size_t>((bits * width + 31) / 32 * 4);
}

RleStatus decode_rle(RleFormat format, std::span<const std::uint8_t> codes, std::uint32_t width,
                     std::uint32_t rows, std::span<std::uint8_t> rows_out)
{
    if (static_cast<std::uint64_t>(rle_stride(format, width)) * rows > rows_out.size()) return RleStatus::no_room;
    RowWriter out(format, width, rows, rows_out);
    std::size_t at = 0;
    // Past the last row no code can draw anything more: the bitmap has
    // ended whether or not its code follows.
    while (!out.past_last_row()) {
        if (codes.size() - at < 2) return RleStatus::data_ended;
        const std::uint8_t n = codes[at];
        const std::uint8_t c = codes[at + 1];
        at += 2;
        if (n > 0) {
            out.run(n, c);
            continue;
        }
        switch (c) {
        case escape::end_of_row:
            out.end_row();
            break;
        case escape::end_of_bitmap:
            return RleStatus::complete;
        case escape::move:
            if (codes.size() - at < 2) return RleStatus::data_ended;
            out.move(codes[at], codes[at + 1]);
            at += 2;
            break;
        default: {
            const bool rle8 = format == RleFormat::rle8;
            const std::size_t stored = rle8 ? c : (c + 1u) / 2;
            const std::size_t present = std::min(stored, codes.size() - at);
            // A run cut short by the end of the data keeps the pixels it has.
            const std::size_t pixels = rle8 ? present : std::min<std::size_t>(c, 2 * present);
            out.absolute(codes.subspan(at, present), static_cast<std::uint32_t>(pixels));
            if (present < stored) return RleStatus::data_ended;
            // Runs keep the codes on even bytes.
            at = std::min(at + stored + stored % 2, codes.size());
            break;
        }
        }
    }
    return RleStatus::complete;
}

} // namespace codecs
