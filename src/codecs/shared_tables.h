#pragma once
// The image codecs' program-wide tables, one instance each at a fixed
// capacity: the LZW code table and the decoder's short strings beside it,
// the global and local colour tables, the screen descriptor last read, the
// image header, the card and image palette records, the block buffer and the
// stream row buffer, the palette source and the encoder's progress counter.
//
// Start-up calls reset_shared_tables() with the tables of the card
// reader; everything else reaches the tables through shared_tables(). Nothing here is thread-safe:
// the program does all its work on one thread.

#include <array>
#include <cstdint>

#include "codecs/image_info.h"
#include "codecs/lzw_shortcuts.h"
#include "codecs/lzw_table.h"
#include "codecs/palette.h"

namespace codecs {

// The 7-byte logical screen descriptor, kept as read (little-endian): width,
// height, packed byte (bit 7 global table present, bits 0-2 size n, the table
// holding 2^(n+1) entries), background index, aspect ratio.
struct ScreenDescriptor {
    std::array<std::uint8_t, 7> bytes{};

    unsigned width() const { return bytes[0] | (bytes[1] << 8); }
    unsigned height() const { return bytes[2] | (bytes[3] << 8); }
    std::uint8_t packed() const { return bytes[4]; }
    bool has_global_table() const { return (bytes[4] & 0x80) != 0; }
    int table_entries() const { return 2 << (bytes[4] & 0x07); }
    bool operator==(const ScreenDescriptor&) const = default;
};

struct SharedTables {
    LzwTable lzw;
    LzwShortcuts lzw_shortcuts;    // the decoder's strings; kept between decodings

    // Global and local colour tables as red, green, blue triples. The global
    // one is also the palette file's table that the card compiler writes.
    std::array<std::uint8_t, 768> global_colours{};
    std::array<std::uint8_t, 768> local_colours{};
    int global_count = 0;          // entries of the current stream's global table; 0 when none
    ScreenDescriptor screen;       // the descriptor last read (or made by a BMP palette file)

    ImageInfo image;               // the program's image header, colours and pixel buffer

    Palette card_palette;          // built from the global table whenever a header is read
    Palette image_palette;         // rebuilt for every picture shown
    PaletteSource palette_source = PaletteSource::image;

    // One data sub-block at offset 2 with the previous one's last two bytes
    // at offsets 0 and 1; between decodes also a general 256-character string.
    std::array<std::uint8_t, 258> block{};
    // One 512-byte row of a file being unpacked from a card.
    std::array<std::uint8_t, 512> stream_row{};

    // Set by the card compiler while it loads the palette file of a card.
    bool palette_file_mode = false;

    // Counts down the encoder's reads between progress dots; lives for the
    // whole run and starts at 50.
    int progress_counter = 50;
};

// The one instance.
SharedTables& shared_tables();

// Every table zeroed, the progress counter 50, the palette source the
// image's own palette, palette_file_mode off. The pixel buffer is released.
void reset_shared_tables();

} // namespace codecs
