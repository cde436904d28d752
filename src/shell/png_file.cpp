/*
 * Turns a surface into an uncompressed RGB PNG in memory and writes it to a file in one go.
 * png_bytes gathers the rows, zlib_stored wraps them, and chunk adds a length and checksum to each
 * part, with put32 supplying the big-endian numbers.
 */
#include "shell/png_file.h"

#include "platform/file.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace shell {

namespace {

std::uint32_t crc32(std::string_view bytes)
{
    // The table is built once, on the first call; each entry is one byte value after eight shifts
    // with the reflected CRC-32 polynomial.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void put32(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void chunk(std::string& out, std::string_view type, std::string_view data)
{
    // The length counts the data alone, while the checksum covers type and data, so the empty IEND
    // has length 0 but still a checksum of its four letters.
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::string body(type);
    body.append(data);
    out += body;
    put32(out, crc32(body));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string zlib_stored(std::string_view raw)
{
    std::string z = "\x78\x01";
    std::size_t pos = 0;
    // A block's length field has 16 bits, hence the 65535 limit: 70000 bytes give blocks of 65535
    // and 4465. Testing at the end lets empty input still get its final block.
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - pos, 65535);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw.substr(pos, n));
        pos += n;
    } while (pos < raw.size());
    // The closing Adler-32 runs over the raw bytes, not over the block headers.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    return z;
}

} // namespace

std::string png_bytes(const platform::Surface& picture)
{
    std::string header;
    put32(header, static_cast<std::uint32_t>(picture.width()));
    put32(header, static_cast<std::uint32_t>(picture.height()));
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    header += std::string("\x08\x02\x00\x00\x00", 5);   // 8 bits, RGB, deflate, no filter set, not interlaced

    std::string raw;
    raw.reserve(static_cast<std::size_t>(picture.height()) * (1 + 3 * static_cast<std::size_t>(picture.width())));
    for (int y = 0; y < picture.height(); ++y) {
        raw.push_back(0);   // no filter on this row
        const platform::Colour* row = picture.row(y);
        for (int x = 0; x < picture.width(); ++x) {
            raw.push_back(static_cast<char>(platform::red_of(row[x])));
            raw.push_back(static_cast<char>(platform::green_of(row[x])));
            raw.push_back(static_cast<char>(platform::blue_of(row[x])));
        }
    }

    std::string out = "\x89PNG\r\n\x1a\n";
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", zlib_stored(raw));
    chunk(out, "IEND", "");
    return out;
}

bool write_png(std::string_view path, const platform::Surface& picture)
{
    return platform::write_whole_file(path, png_bytes(picture));
}

} // namespace shell
