/*
 * Reads a GIF stream in pieces that a caller's block loop puts together. read_stream_start comes
 * first: it checks the header, if need be after a marker search, and stores the screen descriptor
 * and global colours in shared_tables(). The caller then takes block bytes one at a time and hands
 * each block to the matching reader; decode_image must directly follow read_image_descriptor.
 * Since images without their own table take their colours from the shared tables, starting another
 * stream changes what the remaining images of the first would get.
 */
#include "codecs/gif_reader.h"

#include <cstring>
#include <string>

#include "codecs/lzw_decoder.h"
#include "codecs/row_sink.h"
#include "platform/message_box.h"

namespace codecs {

void report_loader_error(std::string_view label, std::string_view file_name)
{
    std::string text(label);
    text += " error in : ";
    text += file_name;
    platform::message_box(text, loader_caption, platform::box::ok | platform::box::icon_exclamation);
}

HeaderResult read_header(platform::File& file, std::string_view file_name, bool after_marker)
{
    const std::int64_t start = file.tell();
    std::uint8_t header[6];
    if (file.read(header, sizeof header) < sizeof header) {
        report_loader_error(loader_error::header_length, file_name);
        return HeaderResult::failed;
    }
    if (std::memcmp(header, "GIF", 3) == 0) return HeaderResult::gif;
    if (after_marker) {
        report_loader_error(loader_error::file_format, file_name);
        return HeaderResult::failed;
    }
    // Whoever searches for a card marker starts where the header was.
    file.seek(start);
    return HeaderResult::not_gif;
}

bool read_screen_descriptor(platform::File& file, std::string_view file_name, ScreenDescriptor& out)
{
    // Read into a local first, so that a short read leaves both `out` and the shared copy as they
    // were.
    ScreenDescriptor d;
    if (file.read(d.bytes.data(), d.bytes.size()) < d.bytes.size()) {
        report_loader_error(loader_error::screen_descriptor_length, file_name);
        return false;
    }
    out = d;
    shared_tables().screen = d;
    return true;
}

// Stores `entries` red-green-blue triples as the picture's colour entries.
static void set_colour_entries(ImageInfo& image, const std::uint8_t* rgb, int entries)
{
    for (int i = 0; i < entries; ++i) {
        // The file stores red, green, blue and the entry takes blue first: the triple 10, 20, 30
        // becomes {30, 20, 10, 0}. Entries past the new count keep their old colours.
        image.colours[i] = ColourEntry{rgb[3 * i + 2], rgb[3 * i + 1], rgb[3 * i], 0};
    }
    image.header.colours_used = static_cast<std::uint32_t>(entries);
    image.colour_count = entries;
}

bool read_global_colour_table(platform::File& file, std::string_view file_name,
                              const ScreenDescriptor& screen, ImageInfo& image)
{
    SharedTables& t = shared_tables();
    if (!screen.has_global_table()) {
        // Without this reset, images with no local table would take the colours of the stream read
        // before.
        t.global_count = 0;
        return true;
    }
    const int entries = screen.table_entries();
    // Room for 256 triples, the largest table a GIF can declare.
    std::uint8_t rgb[768];
    const std::size_t bytes = 3 * static_cast<std::size_t>(entries);
    if (file.read(rgb, bytes) < bytes) {
        report_loader_error(loader_error::global_table_length, file_name);
        return false;
    }
    // Copied only after a full read, so a short table leaves the shared colours and their count
    // untouched.
    std::memcpy(t.global_colours.data(), rgb, bytes);
    t.global_count = entries;
    set_colour_entries(image, rgb, entries);

    Palette& card = t.card_palette;
    card.version = Palette::palette_version;
    card.count = static_cast<std::uint16_t>(entries);
    // Unlike the image's entries, the palette keeps the file's red, green, blue order.
    for (int i = 0; i < entries; ++i) card.entries[i] = PaletteEntry{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 0};
    return true;
}

StartResult read_stream_start(platform::File& file, std::string_view file_name, ImageInfo& image,
                              const MarkerSearch& search)
{
    bool after_marker = false;
    switch (read_header(file, file_name)) {
    case HeaderResult::gif: break;
    case HeaderResult::failed: return StartResult::failed;
    case HeaderResult::not_gif:
        if (!search || !search(file)) return StartResult::no_card;
        // The search has left the file at the card's first byte. With after_marker set, a wrong
        // header shows its own message, as StartResult::failed promises.
        if (read_header(file, file_name, true) != HeaderResult::gif) return StartResult::failed;
        after_marker = true;
        break;
    }
    ScreenDescriptor screen;
    if (!read_screen_descriptor(file, file_name, screen)) return StartResult::failed;
    if (!read_global_colour_table(file, file_name, screen, image)) return StartResult::failed;
    return after_marker ? StartResult::ready_after_marker : StartResult::ready;
}

std::optional<std::uint8_t> read_block_byte(platform::File& file)
{
    return file.read_byte();
}

std::optional<GraphicControl> read_graphic_control(platform::File& file)
{
    GraphicControl g;
    // Block size and terminator are among these 6 bytes, so the caller must not call
    // skip_sub_blocks afterwards; that would take the next block's first byte for a length.
    if (file.read(g.bytes.data(), g.bytes.size()) < g.bytes.size()) return std::nullopt;
    return g;
}

bool skip_sub_blocks(platform::File& file)
{
    for (;;) {
        // Each sub-block is a length byte and that many data bytes. For 3, a, b, c, 2, d, e, 0 the
        // loop skips 3, then 2, and stops at the 0, having passed 8 bytes.
        const auto n = file.read_byte();
        if (!n) return false;
        if (*n == 0) return true;
        // Seeking past the end is allowed; the next length read then fails.
        if (!file.skip(*n)) return false;
    }
}

bool read_image_descriptor(platform::File& file, std::string_view file_name, ImageDescriptor& out)
{
    ImageDescriptor d;
    if (file.read(d.bytes.data(), d.bytes.size()) < d.bytes.size()) {
        report_loader_error(loader_error::image_descriptor_length, file_name);
        return false;
    }
    out = d;
    return true;
}

DecodeStatus decode_image(platform::File& file, std::string_view file_name,
                          const ImageDescriptor& descriptor, ImageInfo& image)
{
    SharedTables& t = shared_tables();
    const unsigned width = descriptor.width();
    const unsigned rows = descriptor.height();
    // Rows are padded to a multiple of 4 bytes: width 5 gives (5 + 3) with the low two bits
    // cleared, 8; width 8 stays 8.
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};

    int entries = t.global_count;
    if (descriptor.has_local_table()) {
        entries = descriptor.table_entries();
        const std::size_t bytes = 3 * static_cast<std::size_t>(entries);
        if (file.read(t.local_colours.data(), bytes) < bytes) {
            report_loader_error(loader_error::local_table_length, file_name);
            return DecodeStatus::failed;
        }
        // This changes the image before the root code size is checked, so its colours are already
        // replaced when that check fails.
        set_colour_entries(image, t.local_colours.data(), entries);
    } else {
        // With a global count of 0 no entry is written, and the image keeps the colours it had.
        set_colour_entries(image, t.global_colours.data(), entries);
    }

    // The root code size sets the clear code; codes are at most 12 bits and
    // root codes are bytes, so only 1 to 8 can be decoded.
    const auto root = file.read_byte();
    if (!root || *root < 1 || *root > 8) {
        report_loader_error(loader_error::root_code_size, file_name);
        return DecodeStatus::failed;
    }

    if (!allocate_pixels(image.pixels, stride * (static_cast<std::size_t>(rows) + 10)))
        return DecodeStatus::no_memory;

    RowSink sink = RowSink::image(image.pixels.data(), width, rows, stride, descriptor.interlaced());
    // The decoder works in buffers of the shared tables, so two decodes over the same tables must
    // not overlap.
    LzwDecoder decoder(t.lzw, t.block, t.lzw_shortcuts);
    const DecodeStatus status = decoder.decode(file, sink, *root);

    BitmapHeader& h = image.header;
    // Starting from a fresh header clears what an earlier picture left, but also the colours_used
    // that set_colour_entries stored, hence the second assignment below. This runs for broken or
    // cancelled data too, so a partial picture can still be shown.
    h = BitmapHeader{};
    h.width = static_cast<std::int32_t>(width);
    h.height = static_cast<std::int32_t>(rows);
    h.colours_used = static_cast<std::uint32_t>(entries);
    image.colour_count = entries;
    image.left = static_cast<int>(descriptor.left());
    image.top = static_cast<int>(descriptor.top());
    return status;
}

} // namespace codecs
