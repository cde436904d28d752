/*
 * Picks a loader by file name and leaves the colours in the decoder itself, so the caller gets
 * back just a status. The BMP path copies size and colours in by hand; the GIF path has the
 * decoder's stream reader do it, and it alone sets the error text.
 */
#include "codecs/palette_file.h"

#include <memory>

#include "codecs/bmp_file.h"
#include "codecs/little_endian.h"

namespace codecs {

namespace {

PaletteFileResult load_bmp_palette(GifDecoder& decoder, std::string_view name)
{
    auto image = std::make_unique<ImageInfo>();
    // Returning before the decoder is touched keeps its earlier descriptor and table when the BMP
    // cannot be loaded.
    if (load_bmp(name, *image) != BmpResult::loaded) return PaletteFileResult::unreadable;
    image->pixels.release();

    // The descriptor's size fields are two bytes each, so only the low 16 bits stay: a width of
    // 70000 becomes 4464.
    const unsigned width = static_cast<std::uint16_t>(image->header.width);
    const unsigned height = static_cast<std::uint16_t>(image->header.height);
    ScreenDescriptor& d = decoder.screen();   // background and aspect stay as they were
    put16(&d.bytes[0], width);
    put16(&d.bytes[2], height);
    d.bytes[4] = 0xF7;

    const int count = image->colour_count;
    // Only 256 entries exist; a 9- to 15-bit header cannot name more.
    const int used = count > 256 ? 256 : count;
    std::array<std::uint8_t, 768>& table = decoder.global_colours();
    for (int i = 0; i < used; ++i) {
        // Entry 255 fills bytes 765 to 767, the last of the table.
        table[3 * i] = image->colours[i].red;
        table[3 * i + 1] = image->colours[i].green;
        table[3 * i + 2] = image->colours[i].blue;
    }
    // Tests the header's count, not the capped one: 300 copies 256 entries yet gives not_256.
    return count != 256 ? PaletteFileResult::not_256 : PaletteFileResult::loaded;
}

PaletteFileResult load_gif_palette(GifDecoder& decoder, std::string_view name, std::string_view& error,
                                   const MarkerSearch& search)
{
    platform::File file = platform::File::open_read(name);
    if (!file) {
        error = loader_error::unable_to_open;
        return PaletteFileResult::failed;
    }
    auto image = std::make_unique<ImageInfo>();
    const StreamStart r = decoder.read_stream_start(file, *image, search);
    if (r.result == StartResult::ready || r.result == StartResult::ready_after_marker) return PaletteFileResult::loaded;
    error = r.error;
    return r.result == StartResult::failed ? PaletteFileResult::failed : PaletteFileResult::unreadable;
}

} // namespace

PaletteFileResult load_palette_file(GifDecoder& decoder, std::string_view name, std::string_view& error,
                                    const MarkerSearch& search)
{
    return is_bmp_name(name) ? load_bmp_palette(decoder, name) : load_gif_palette(decoder, name, error, search);
}

} // namespace codecs
