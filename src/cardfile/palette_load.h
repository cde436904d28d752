#pragma once
// Loading the palette file of a >COLORS line into the compiler's decoder,
// with the messages the loader gives: a GIF file's loader error, and
// "Color table size must be 256." for a BMP file of another colour count.

#include <string_view>

#include "codecs/gif_decoder.h"

namespace cardfile {

// True when the file was read (also a BMP file that is not 256 colours).
// `search` looks for a card after its marker, as for any card start.
bool load_card_palette(codecs::GifDecoder& decoder, std::string_view path, const codecs::MarkerSearch& search = {});

} // namespace cardfile
