#pragma once
// Small pictures made for the browser's tests and benchmark: solid or
// striped GIF and BMP files of a given size, written as the formats store
// them. The GIF codes are literals only (a clear code every 250 pixels, so
// the codes stay 9 bits wide): easy to check, valid for every decoder.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace picture_files {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

inline void put16(std::string& s, unsigned v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
inline void put32(std::string& s, std::uint32_t v)
{
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// Pixel (x, y) takes colour index `index(x, y)` of `colours` (at most 256).
template <class Index>
std::string gif(int width, int height, const std::vector<Rgb>& colours, Index index, std::string_view before_image = {})
{
    std::string b = "GIF89a";
    put16(b, static_cast<unsigned>(width));
    put16(b, static_cast<unsigned>(height));
    b += static_cast<char>(0xF7);   // a global table of 256 entries
    b += '\0';
    b += '\0';
    for (int i = 0; i < 256; ++i) {
        const Rgb c = i < static_cast<int>(colours.size()) ? colours[static_cast<std::size_t>(i)] : Rgb{};
        b += static_cast<char>(c.r);
        b += static_cast<char>(c.g);
        b += static_cast<char>(c.b);
    }
    b += before_image;
    b += '\x2C';
    put16(b, 0);
    put16(b, 0);
    put16(b, static_cast<unsigned>(width));
    put16(b, static_cast<unsigned>(height));
    b += '\0';
    b += '\x08';   // root code size
    std::string codes;
    std::uint32_t acc = 0;
    int bits = 0;
    auto emit = [&](unsigned code) {
        acc |= code << bits;
        bits += 9;
        while (bits >= 8) {
            codes += static_cast<char>(acc & 0xFF);
            acc >>= 8;
            bits -= 8;
        }
    };
    int run = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (run % 250 == 0) emit(256);
            emit(static_cast<unsigned>(index(x, y)) & 0xFF);
            ++run;
        }
    emit(257);
    if (bits > 0) codes += static_cast<char>(acc & 0xFF);
    for (std::size_t i = 0; i < codes.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, codes.size() - i);
        b += static_cast<char>(n);
        b += codes.substr(i, n);
    }
    b += '\0';
    b += '\x3B';
    return b;
}

inline std::string solid_gif(int width, int height, Rgb colour, std::string_view before_image = {})
{
    return gif(width, height, {colour}, [](int, int) { return 0; }, before_image);
}

// An 8-bit BMP of one colour.
inline std::string solid_bmp(int width, int height, Rgb colour)
{
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
    const std::uint32_t pixels = static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height));
    const std::uint32_t offset = 14 + 40 + 1024;
    std::string b = "BM";
    put32(b, offset + pixels);
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(width));
    put32(b, static_cast<std::uint32_t>(height));
    put16(b, 1);
    put16(b, 8);
    put32(b, 0);
    put32(b, pixels);
    put32(b, 0);
    put32(b, 0);
    put32(b, 256);
    put32(b, 0);
    b += static_cast<char>(colour.b);
    b += static_cast<char>(colour.g);
    b += static_cast<char>(colour.r);
    b += '\0';
    b.append(1020, '\0');
    b.append(pixels, '\0');
    return b;
}

} // namespace picture_files
