/*
 * Fills the shared screen descriptor and global colour table from a palette file, taking the BMP
 * or the GIF route by the file's name. The BMP route loads a picture and copies its size and
 * colours across itself, while the GIF route leaves the reading to read_stream_start and only
 * judges the result. Both run under a guard that holds palette_file_mode on and puts the earlier
 * value back on every way out.
 */
#include "codecs/palette_file.h"

#include <memory>

#include "codecs/bmp_file.h"
#include "codecs/little_endian.h"
#include "codecs/shared_tables.h"
#include "platform/message_box.h"

namespace codecs {

namespace {

// Keeps palette-file mode on for the time a palette file is loaded.
class PaletteFileMode {
public:
    PaletteFileMode() : was_(shared_tables().palette_file_mode) { shared_tables().palette_file_mode = true; }
    ~PaletteFileMode() { shared_tables().palette_file_mode = was_; }
    PaletteFileMode(const PaletteFileMode&) = delete;
    PaletteFileMode& operator=(const PaletteFileMode&) = delete;

private:
    bool was_;
};

bool load_bmp_palette(std::string_view name)
{
    auto image = std::make_unique<ImageInfo>();
    if (load_bmp(name, *image) != BmpResult::loaded) return false;
    // Only the header and the colours are used from here on, so the pixels can go early.
    image->pixels.release();

    SharedTables& t = shared_tables();
    const unsigned width = static_cast<std::uint16_t>(image->header.width);
    const unsigned height = static_cast<std::uint16_t>(image->header.height);
    ScreenDescriptor& d = t.screen;   // background and aspect stay as they were
    put16(&d.bytes[0], width);
    put16(&d.bytes[2], height);
    // Read through ScreenDescriptor, bit 7 says a global table is present and the low three bits
    // are 7, so table_entries() gives 2 << 7 = 256.
    d.bytes[4] = 0xF7;

    const int count = image->colour_count;
    if (count != 256) platform::message_box("Color table size must be 256.", name, platform::box::ok);
    // Only 256 entries exist; a 9- to 15-bit header cannot name more.
    const int used = count > 256 ? 256 : count;
    for (int i = 0; i < used; ++i) {
        t.global_colours[3 * i] = image->colours[i].red;
        t.global_colours[3 * i + 1] = image->colours[i].green;
        t.global_colours[3 * i + 2] = image->colours[i].blue;
    }
    return true;
}

bool load_gif_palette(std::string_view name, const MarkerSearch& search)
{
    platform::File file = platform::File::open_read(name);
    if (!file) {
        report_loader_error(loader_error::unable_to_open, name);
        return false;
    }
    auto image = std::make_unique<ImageInfo>();
    const StartResult r = read_stream_start(file, name, *image, search);
    return r == StartResult::ready || r == StartResult::ready_after_marker;
}

} // namespace

bool load_palette_file(std::string_view name, const MarkerSearch& search)
{
    PaletteFileMode mode;
    return is_bmp_name(name) ? load_bmp_palette(name) : load_gif_palette(name, search);
}

} // namespace codecs
