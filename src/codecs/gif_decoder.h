#pragma once
// A GIF decoder: the state a stream's header leaves for its images and the
// decoding of each image. One object owns its LZW code table and short
// strings, the global and local colour tables, the screen descriptor last
// read and the palettes; decoders share nothing, so two may work side by
// side on two threads. Nothing here shows a message: failures come back as
// statuses and reports, which the caller turns into boxes.

#include <array>
#include <cstdint>
#include <utility>

#include "codecs/decode_status.h"
#include "codecs/gif_reader.h"
#include "codecs/image_info.h"
#include "codecs/lzw_decoder.h"
#include "codecs/palette.h"
#include "codecs/picture.h"
#include "codecs/row_sink.h"
#include "platform/file.h"

namespace codecs {

class GifDecoder {
public:
    // Reads the 7-byte screen descriptor into `out` and keeps it as the one
    // last read. False when it is short ("Screen descriptor length").
    bool read_screen_descriptor(platform::File& file, ScreenDescriptor& out);

    // When the descriptor says a global table is present, reads its 3 x 2^(n+1)
    // bytes of red, green, blue as the global table, sets global_count, and
    // stores the table twice: into `image`'s colour entries (blue, green, red,
    // 0; colours used = entry count) and into the card palette record (version
    // 0x300, entry count, red, green, blue, flags 0). Without a global table,
    // global_count becomes 0 and nothing else changes. False when the table is
    // short ("Global color table length").
    bool read_global_colour_table(platform::File& file, const ScreenDescriptor& screen, ImageInfo& image);

    // The start of a stream: header; when it is not "GIF", `search` (if any)
    // and, when it finds the marker, the header again; then the screen
    // descriptor and the global colour table.
    StreamStart read_stream_start(platform::File& file, ImageInfo& image, const MarkerSearch& search = {});

    // Decodes the image whose descriptor was just read: the local colour
    // table (replacing image's colour entries; without one the global table
    // applies), the root code size byte (1 to 8, else "Root code size"), a
    // zero-filled buffer of stride x (height + 10) bytes (else no_memory), the
    // LZW data. The pixels are a bottom-up 8-bit buffer; an interlaced image
    // is placed in its proper rows. Fills image's header (40, width, height,
    // 1 plane, 8 bits, colours used = entries of the table that applies),
    // colour_count, left and top. An unknown_code report waits for go_on()
    // or cancel(), with `file` and `image` kept as they are.
    DecodeReport decode_image(platform::File& file, const ImageDescriptor& descriptor, ImageInfo& image);
    DecodeReport go_on() { return lzw_.go_on(); }
    DecodeReport cancel() { return lzw_.cancel(); }

    // Shows a picture with this decoder's palettes (picture.h), its bitmap
    // made in the one given back last if it is of the picture's size.
    Picture show_image(ImageInfo& image, ShowOptions options = {})
    {
        return codecs::show_image(image, palettes_, options, std::exchange(spare_bitmap_, {}));
    }
    // A bitmap no longer shown, for the next picture to be made in.
    void give_back(platform::Surface bitmap) { spare_bitmap_ = std::move(bitmap); }
    // A palette marker in a card: later pictures use the card palette.
    void use_card_palette() { palettes_.source = PaletteSource::card; }
    // Player reset: later pictures use their own palettes again.
    void reset_palette_source() { palettes_.source = PaletteSource::image; }

    const ScreenDescriptor& screen() const { return screen_; }
    ScreenDescriptor& screen() { return screen_; }
    // Red, green, blue triples; also the palette file's table a card compiler writes.
    std::array<std::uint8_t, 768>& global_colours() { return global_colours_; }
    const std::array<std::uint8_t, 768>& global_colours() const { return global_colours_; }
    int global_count() const { return global_count_; }
    Palettes& palettes() { return palettes_; }
    const Palettes& palettes() const { return palettes_; }

    LzwDecoder& lzw() { return lzw_; }

private:
    LzwDecoder lzw_;
    RowSink image_sink_;       // where the image being decoded goes
    std::array<std::uint8_t, 768> global_colours_{};
    std::array<std::uint8_t, 768> local_colours_{};
    int global_count_ = 0;     // entries of the current stream's global table; 0 when none
    ScreenDescriptor screen_;  // the descriptor last read (or made by a BMP palette file)
    Palettes palettes_;
    platform::Surface spare_bitmap_;   // given back, for the next picture
};

} // namespace codecs
