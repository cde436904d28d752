#pragma once
// The files tests write as input: WAV sounds, 8-bit BMP pictures, GIF
// streams and the blocks of packed cards, laid out field by field. The
// tests choose what is in them (samples, colours, pixels, LZW codes); these
// functions only know the formats. Every file is a string of bytes.
//
//   media::write_file(path, media::wav({.channels = 2, .rate = 44100, .bits = 16}, samples));
//   dir.write("C.VLN", media::card_screen() + media::card_block("CTL", ">DELAY 1") + media::gif_trailer);

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace media {

// Little-endian numbers, as every one of these formats stores them.
inline void put16(std::string& b, unsigned v)
{
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>((v >> 8) & 0xFF);
}
inline void put32(std::string& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Writes `bytes` as the whole file at `path`; a test cannot go on without its input.
inline void write_file(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write the test file " + path);
}

// ---- WAV ----

struct WavFormat {
    unsigned channels = 1;
    unsigned rate = 11025;   // frames a second
    unsigned bits = 8;       // per sample: 8 (unsigned) or 16 (signed)
};

// A PCM WAV file: the RIFF header, the format chunk, and `samples` (bytes
// as the format lays them out, channels interleaved) as the data chunk.
inline std::string wav(const WavFormat& f, std::string_view samples)
{
    const unsigned block = f.channels * f.bits / 8;
    std::string w = "RIFF";
    put32(w, static_cast<std::uint32_t>(36 + samples.size()));
    w += "WAVEfmt ";
    put32(w, 16);                 // size of the format chunk
    put16(w, 1);                  // PCM
    put16(w, f.channels);
    put32(w, f.rate);
    put32(w, f.rate * block);     // bytes a second
    put16(w, block);              // bytes a frame
    put16(w, f.bits);
    w += "data";
    put32(w, static_cast<std::uint32_t>(samples.size()));
    w += samples;
    return w;
}

// ---- BMP ----

// An 8-bit Windows BMP: file header, 40-byte info header, `palette` (the
// colour table as stored, four bytes an entry: blue, green, red, 0) and
// `rows` (bottom row first, each padded to four bytes). `colours_used` is
// the header's count of colours.
inline std::string bmp8(int width, int height, std::string_view palette, unsigned colours_used, std::string_view rows)
{
    const auto offset = static_cast<std::uint32_t>(14 + 40 + palette.size());
    std::string b = "BM";
    put32(b, offset + static_cast<std::uint32_t>(rows.size()));
    put32(b, 0);                  // reserved
    put32(b, offset);             // where the pixels start
    put32(b, 40);                 // size of the info header
    put32(b, static_cast<std::uint32_t>(width));
    put32(b, static_cast<std::uint32_t>(height));
    put16(b, 1);                  // planes
    put16(b, 8);                  // bits a pixel
    put32(b, 0);                  // no compression
    put32(b, static_cast<std::uint32_t>(rows.size()));
    put32(b, 0);                  // pixels a metre, across and down
    put32(b, 0);
    put32(b, colours_used);
    put32(b, 0);                  // colours that matter: all
    b += palette;
    b += rows;
    return b;
}

// One entry of a BMP's colour table, as stored: blue, green, red, 0.
inline std::string bmp_colour(unsigned red, unsigned green, unsigned blue)
{
    return {static_cast<char>(blue & 0xFF), static_cast<char>(green & 0xFF), static_cast<char>(red & 0xFF), '\0'};
}

// An 8-bit BMP of one colour: a table of that one entry, every pixel 0.
inline std::string bmp8_solid(int width, int height, unsigned red, unsigned green, unsigned blue)
{
    const auto stride = static_cast<std::size_t>((width + 3) / 4 * 4);
    return bmp8(width, height, bmp_colour(red, green, blue), 1, std::string(stride * static_cast<std::size_t>(height), '\0'));
}

// The bytes of an 8-bit BMP's pixels from indices given top row first:
// bottom row first, each row padded with zeros to four bytes.
inline std::string bmp8_rows(int width, int height, std::string_view indices_top_down)
{
    const auto w = static_cast<std::size_t>(width);
    const std::size_t stride = (w + 3) / 4 * 4;
    std::string rows;
    for (int y = height - 1; y >= 0; --y) {
        rows += indices_top_down.substr(static_cast<std::size_t>(y) * w, w);
        rows.append(stride - w, '\0');
    }
    return rows;
}

// ---- GIF ----

inline constexpr std::string_view gif_trailer = "\x3B";

// The GIF89a signature and logical screen descriptor; `flags` 0x70 is no
// global colour table (its entries follow when the flags say so).
inline std::string gif_screen(unsigned width, unsigned height, unsigned flags = 0x70, std::string_view global_table = {})
{
    std::string b = "GIF89a";
    put16(b, width);
    put16(b, height);
    b += static_cast<char>(flags);
    b += '\0';                    // background colour
    b += '\0';                    // aspect ratio
    b += global_table;
    return b;
}

// `data` as GIF sub-blocks of at most 255 bytes, and the empty block that ends them.
inline std::string sub_blocks(std::string_view data)
{
    std::string b;
    while (!data.empty()) {
        const std::size_t n = std::min<std::size_t>(255, data.size());
        b += static_cast<char>(n);
        b += data.substr(0, n);
        data.remove_prefix(n);
    }
    b += '\0';
    return b;
}

// A graphic control extension holding `hundredths` (no transparency).
inline std::string gif_delay(unsigned hundredths, unsigned packed = 0)
{
    std::string b("\x21\xF9\x04", 3);
    b += static_cast<char>(packed);
    put16(b, hundredths);
    b += '\0';                    // transparent colour
    b += '\0';                    // end of the block
    return b;
}

// An image: its descriptor, the local colour table `local_table` (RGB
// triples; `flags` 0x87 says 256 entries), the LZW minimum code size and
// the LZW codes `lzw` in sub-blocks.
inline std::string gif_image(unsigned left, unsigned top, unsigned width, unsigned height, unsigned flags,
                             std::string_view local_table, unsigned min_code_size, std::string_view lzw)
{
    std::string b = "\x2C";
    put16(b, left);
    put16(b, top);
    put16(b, width);
    put16(b, height);
    b += static_cast<char>(flags);
    b += local_table;
    b += static_cast<char>(min_code_size);
    b += sub_blocks(lzw);
    return b;
}

// ---- packed cards ----

// The screen every card starts with: 512 x 384, no global colour table.
inline std::string card_screen() { return gif_screen(512, 384); }

// A card's application-extension block: identifier "Mirawen" and its
// three-letter tag, then `data` in sub-blocks (a command line's data ends
// in its NUL; a file's data is its stored or compressed bytes).
inline std::string card_block(std::string_view tag, std::string_view data)
{
    std::string b("\x21\xFF\x0BMirawen\0", 11);
    b += tag;
    b += sub_blocks(data);
    return b;
}

} // namespace media
