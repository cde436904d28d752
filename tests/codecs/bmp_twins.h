#pragma once
// BMP files in the forms the display has to expand or turn (RLE8, RLE4,
// top-down rows), each beside its twin: the same picture as ImageMagick
// reads it, written uncompressed and bottom-up. The pictures are drawn here;
// ImageMagick writes the RLE8 file the way it writes every 256-colour BMP and
// judges the files written here. For codec, card and rendering tests alike.

#include <string>
#include <vector>

#include "platform/surface.h"

namespace bmp_twins {

struct Twin {
    std::string name;         // "RLE8.BMP", ...
    std::string path;         // DIR/name
    std::string plain_path;   // DIR/plain/name: the twin
    platform::Surface drawn;  // the picture as drawn
};

struct Twins {
    std::vector<Twin> twins;
    std::string error;        // set when a file could not be made
};

// ImageMagick's convert as the build found it; empty when it is missing.
std::string imagemagick();

// Writes into `dir` (which must exist):
//   RLE8.BMP     ImageMagick's 256-colour BMP: RLE8 with its 124-byte header
//   RLE8ESC.BMP  RLE8 written here with absolute runs (odd and even), moves
//                right and up over index 0, and rows ended early
//   RLE4.BMP     RLE4 written here the same way (ImageMagick writes none)
//   TOPDOWN.BMP  8 bits per pixel, rows top-down (a negative height)
// and plain/NAME for each.
Twins make_bmp_twins(const std::string& dir);

// The picture the display makes of a BMP file; empty when it makes none.
platform::Surface shown_picture(const std::string& path);

} // namespace bmp_twins
