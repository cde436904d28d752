#pragma once
// Loading the palette file a card names (a GIF or 256-colour BMP holding all
// the colours the card uses): it fills the screen descriptor and global
// colour table of a decoder, which the card compiler writes into the card.

#include <string_view>

#include "codecs/gif_decoder.h"

namespace codecs {

enum class PaletteFileResult {
    loaded,
    not_256,      // a BMP file of another colour count, loaded all the same: the caller
                  // says "Color table size must be 256." with the file name as caption
    unreadable,   // a BMP file that cannot be read (nothing said), or a GIF file that
                  // cannot be opened (the loader error "Unable to open")
    failed,       // a GIF loader error: `error` holds its label
};

// GIF (any name not ending in BMP): header, screen descriptor and global
// colour table are read as for any stream; `search` as for
// read_stream_start. Images are not decoded: the compiler would drop them.
// BMP: the file is loaded; the descriptor gets its width, height and packed
// byte 0xF7 (its background and aspect bytes keep what the last descriptor
// left there); the first colour-count entries become red, green, blue
// triples of the global table, the rest keeping their earlier contents.
PaletteFileResult load_palette_file(GifDecoder& decoder, std::string_view name, std::string_view& error,
                                    const MarkerSearch& search = {});

} // namespace codecs
