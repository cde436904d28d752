#pragma once
// Small GIF streams written byte by byte for the codec tests, and a reader
// that walks a whole stream the way the player does and keeps every image.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "codecs/gif_reader.h"

namespace codecs_test {

using Bytes = std::vector<std::uint8_t>;

// Codes packed least significant bit first, each with its own width.
class CodeStream {
public:
    CodeStream& put(unsigned code, int width);
    Bytes bytes() const;   // the last byte padded with zero bits

private:
    Bytes out_;
    std::uint32_t acc_ = 0;
    int bits_ = 0;
};

// Data cut into sub-blocks of the given sizes (the last size repeats), then
// the zero-length terminator unless told otherwise.
Bytes sub_blocks(const Bytes& data, std::vector<int> sizes = {255}, bool terminator = true);

// A plain GIF LZW encoder written for the tests (clear first, end last).
Bytes lzw_encode(const Bytes& pixels, int root_bits, bool leading_clear = true);

// A screen descriptor and optional global table of `colours` entries (a
// power of two, 0 for none); colour i is (i, 255 - i, i * 7).
Bytes gif_head(unsigned width, unsigned height, int colours, const char* version = "GIF89a");
Bytes colour_table(int colours, int salt = 0);
// An image block: separator, descriptor, optional local table, root size, data.
Bytes image_block(unsigned left, unsigned top, unsigned width, unsigned height, int local_colours,
                  bool interlaced, int root_bits, const Bytes& data_sub_blocks, int salt = 1);

Bytes operator+(Bytes a, const Bytes& b);

// A temporary directory removed with the fixture.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, const Bytes& bytes) const;

private:
    std::filesystem::path dir_;
};

struct DecodedImage {
    unsigned width = 0, height = 0, left = 0, top = 0;
    Bytes rows;                      // top-down, width bytes per row
    std::vector<std::uint32_t> colours;   // 0x00RRGGBB of each entry in use
    codecs::DecodeStatus status = codecs::DecodeStatus::complete;
};

// Walks a GIF file: header, blocks, every image decoded (extensions
// skipped), until the trailer, the end or an error.
struct DecodedFile {
    codecs::StartResult start = codecs::StartResult::failed;
    std::vector<DecodedImage> images;
    bool unknown_block = false;
    std::int64_t end_position = 0;   // file position when the walk ended
};
DecodedFile decode_gif_file(const std::string& path);

// The picture's rows top-down out of the bottom-up buffer.
Bytes top_down_rows(const codecs::ImageInfo& image);

std::string testdata_dir();   // empty when the shared test data is absent
Bytes read_bytes(const std::string& path);

} // namespace codecs_test
