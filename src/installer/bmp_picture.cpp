/*
 * Decodes an uncompressed BMP held in memory into a surface. The header fields are read and
 * checked first, then the colour table if the depth has one, then the rows, which are placed top
 * to bottom whichever way the file stores them. A header or table that fails a check ends the
 * decoding with nullopt before a surface is made.
 */
#include "installer/bmp_picture.h"

namespace installer {

namespace {

// Both readers take little-endian values and check no bounds; the caller must have made sure that
// the bytes exist.
std::uint32_t u16(std::span<const std::uint8_t> d, std::size_t at) { return d[at] | (d[at + 1] << 8); }
std::uint32_t u32(std::span<const std::uint8_t> d, std::size_t at)
{
    // The top byte is widened to unsigned first, since a value of 0x80 or more would not fit a
    // signed int after the shift.
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

} // namespace

std::optional<platform::Surface> decode_bmp(std::span<const std::uint8_t> file)
{
    constexpr std::size_t file_header = 14;
    constexpr std::size_t info_header = 40;
    // The 54 bytes required here cover the fixed fields read below, the last of which ends at byte
    // 50.
    if (file.size() < file_header + info_header || file[0] != 'B' || file[1] != 'M') return std::nullopt;
    const std::uint32_t bits_offset = u32(file, 10);
    const std::uint32_t header_size = u32(file, 14);
    const auto width = static_cast<std::int32_t>(u32(file, 18));
    const auto height_field = static_cast<std::int32_t>(u32(file, 22));
    const std::uint32_t bits = u16(file, 28);
    const std::uint32_t compression = u32(file, 30);
    std::uint32_t colours = u32(file, 46);
    if (header_size < info_header || compression != 0 || width <= 0 || height_field == 0 ||
        height_field == INT32_MIN)
        return std::nullopt;
    const bool bottom_up = height_field > 0;
    const std::int64_t height = bottom_up ? height_field : -static_cast<std::int64_t>(height_field);
    // Multiplied in 64 bits so that the product cannot overflow, and tested before the surface is
    // allocated.
    if (static_cast<std::int64_t>(width) * height > max_picture_pixels) return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return std::nullopt;

    // The colour table follows the information header.
    std::array<platform::Colour, 256> table{};
    if (bits <= 8) {
        const std::uint32_t most = 1u << bits;
        // Zero stands for a full table. The upper limit keeps the loop within the 256 entries.
        if (colours == 0 || colours > most) colours = most;
        const std::size_t table_at = file_header + header_size;
        // The first test keeps the subtraction from wrapping; dividing by 4 counts the whole
        // entries that are left.
        if (table_at > file.size() || (file.size() - table_at) / 4 < colours) return std::nullopt;
        for (std::uint32_t i = 0; i < colours; ++i) {
            const std::size_t at = table_at + 4 * i;
            table[i] = platform::rgb(file[at + 2], file[at + 1], file[at]);
        }
    }

    // Rows are padded to 4 bytes: 10 pixels of 4 bits are 40 bits, (40 + 31) / 32 = 2, so 8 bytes.
    // It is never zero, so dividing by it is fine.
    const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
    if (bits_offset > file.size()) return std::nullopt;
    // The pixels are read as far as the file goes; rows it does not hold stay black.
    const std::uint64_t rows_held = (file.size() - bits_offset) / stride;
    platform::Surface picture(width, static_cast<int>(height));
    for (int y = 0; y < picture.height(); ++y) {
        const int row_in_file = bottom_up ? picture.height() - 1 - y : y;
        // A row cut short by the end of the file counts as not held, so the reads below stay
        // inside it.
        if (static_cast<std::uint64_t>(row_in_file) >= rows_held) continue;
        const std::uint8_t* row = file.data() + bits_offset + stride * static_cast<std::uint64_t>(row_in_file);
        platform::Colour* out = picture.row(y);
        for (int x = 0; x < width; ++x) {
            if (bits == 24) {
                out[x] = platform::rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                continue;
            }
            const std::size_t bit = static_cast<std::size_t>(x) * bits;
            const unsigned byte = row[bit / 8];
            // The leftmost pixel sits in the highest bits. With 4 bits, x = 2 gives bit 8 and a
            // shift of 4 (high half of byte 1), x = 3 gives bit 12 and a shift of 0 (low half).
            const unsigned index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
            out[x] = table[index];
        }
    }
    return picture;
}

} // namespace installer
