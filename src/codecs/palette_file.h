#pragma once
// Loading the palette file a card names (a GIF or 256-colour BMP holding all
// the colours the card uses): it fills the program-wide screen descriptor and
// global colour table that the card compiler writes into the card.

#include <string_view>

#include "codecs/gif_reader.h"

namespace codecs {

// GIF (any name not ending in BMP): header, screen descriptor and global
// colour table are read as for any stream, with the usual "GIF Loader"
// messages; `search` as for read_stream_start. Images are not decoded: the
// compiler would drop them. BMP: the file is loaded; the descriptor gets its
// width, height and packed byte 0xF7 (its background and aspect bytes keep
// what the last descriptor left there); when its colour count is not 256,
// "Color table size must be 256." is shown with the file name as caption and
// loading goes on; the first colour-count entries become red, green, blue
// triples of the global table, the rest keeping their earlier contents.
// Sets palette_file_mode while it runs. False when nothing could be read
// (a GIF error was shown; an unreadable BMP says nothing).
bool load_palette_file(std::string_view name, const MarkerSearch& search = {});

} // namespace codecs
