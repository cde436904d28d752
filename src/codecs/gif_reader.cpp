/*
 * Reads the pieces of a GIF stream from the file's current position and reports a short read
 * through the result. The read position is what links these functions, so each piece must be asked
 * for where it begins.
 */
#include "codecs/gif_reader.h"

#include <cstring>


namespace codecs {

HeaderResult read_header(platform::File& file, bool after_marker, std::string_view& error)
{
    const std::int64_t start = file.tell();
    std::uint8_t header[6];
    if (file.read(header, sizeof header) < sizeof header) {
        error = loader_error::header_length;
        return HeaderResult::failed;
    }
    if (std::memcmp(header, "GIF", 3) == 0) return HeaderResult::gif;
    if (after_marker) {
        error = loader_error::file_format;
        return HeaderResult::failed;
    }
    // Whoever searches for a card marker starts where the header was.
    file.seek(start);
    return HeaderResult::not_gif;
}

std::optional<std::uint8_t> read_block_byte(platform::File& file)
{
    return file.read_byte();
}

std::optional<GraphicControl> read_graphic_control(platform::File& file)
{
    GraphicControl g;
    if (file.read(g.bytes.data(), g.bytes.size()) < g.bytes.size()) return std::nullopt;
    return g;
}

bool skip_sub_blocks(platform::File& file)
{
    for (;;) {
        // The bytes 3, a, b, c, 0 run as length 3, skip three, length 0, done; the file then
        // stands just after the terminator.
        const auto n = file.read_byte();
        if (!n) return false;
        if (*n == 0) return true;
        // Seeking past the end is allowed; the next length read then fails.
        if (!file.skip(*n)) return false;
    }
}

bool read_image_descriptor(platform::File& file, ImageDescriptor& out)
{
    ImageDescriptor d;
    // `out` is written only after a full read, so a failure leaves the caller's descriptor alone.
    if (file.read(d.bytes.data(), d.bytes.size()) < d.bytes.size()) return false;
    out = d;
    return true;
}

} // namespace codecs
