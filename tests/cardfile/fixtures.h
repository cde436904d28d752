#pragma once
// Test fixtures for card files: a scratch directory, generated pictures and
// sounds (GIF files through giflib's encoder, BMP and WAV files written by
// hand), giflib as the outside judge of a card, and a plain block reader.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cardfile/playlist_lines.h"

namespace cardtest {

// A fresh directory under the system's temporary directory, removed at the end.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
    void write(std::string_view name, std::string_view bytes) const;
    std::string read(std::string_view name) const;

private:
    std::string path_;
};

// A palette of `count` distinct colours as RGB triples.
std::vector<std::uint8_t> colours(int count, int seed = 0);

struct GifImage {
    int left = 0, top = 0, width = 4, height = 3;
    std::vector<std::uint8_t> local_colours;   // RGB triples; empty: no local table
    std::vector<std::uint8_t> pixels;          // width x height indices; empty: a pattern
    std::optional<int> delay;                  // a graphic control block before the image
    bool interlaced = false;
};

struct GifPlan {
    int width = 8, height = 6;
    std::vector<std::uint8_t> global_colours = colours(4);  // RGB triples, a power of two count; empty: none
    std::vector<GifImage> images{GifImage{}};
    bool comment = false;                      // a comment extension before the first image
};

// Writes a GIF file with giflib's encoder.
void make_gif(const std::string& path, const GifPlan& plan);

// A width x height GIF of one image covering the screen, every pixel
// `index` of the default table.
GifPlan one_colour_plan(int width, int height, std::uint8_t index);

// Writes an 8-bit BMP file of `colour_count` colours (bit count 8).
void make_bmp(const std::string& path, int width, int height, int colour_count, int seed = 0);

// Writes a 16-bit mono WAV file with `samples` samples of a tone.
void make_wav(const std::string& path, int samples, int seed = 0);

// What giflib makes of a file.
struct GifView {
    bool ok = false;                  // DGifSlurp read everything up to the trailer
    std::string error;
    int width = 0, height = 0;
    std::vector<std::uint8_t> global_colours;
    struct Image {
        int left = 0, top = 0, width = 0, height = 0;
        std::vector<std::uint8_t> colours;   // the table that applies (local, else global)
        bool has_local = false;
        std::vector<std::uint8_t> pixels;
    };
    std::vector<Image> images;
};
GifView read_gif(const std::string& path);

// A block of a card as bytes, read without the code under test.
struct RawBlock {
    std::int64_t offset = 0;
    std::uint8_t introducer = 0;   // 0x21, 0x2C, 0x3B
    std::uint8_t label = 0;        // for 0x21
    std::string tag;               // card blocks: the three tag bytes
    std::vector<std::string> sub_blocks;
    std::string head;              // graphic control: the 4 data bytes; image: descriptor
};
struct RawCard {
    std::string screen;            // 7 bytes
    std::string global_table;
    std::vector<RawBlock> blocks;  // up to and including the trailer
};
RawCard parse_card(const std::string& bytes);

// The control lines of a card, in order.
std::vector<std::string> control_lines(const RawCard& card);

// Reads lines into a playlist.
cardfile::PlaylistLines playlist(std::initializer_list<std::string> lines);

// Random bytes.
std::string random_bytes(std::size_t n, unsigned seed);

} // namespace cardtest
