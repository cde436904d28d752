/*
 * Reads the start of a GIF stream, then decodes its images one at a time into 8-bit pixel buffers.
 * read_stream_start takes the header, screen descriptor and global colour table in file order and
 * leaves the table in the decoder, where decode_image finds it for an image without a local one.
 * The start must therefore be read before the images. decode_image prepares colours, buffer,
 * header and sink, then hands the compressed data to the LZW decoder.
 */
#include "codecs/gif_decoder.h"

#include <cstring>

#include "codecs/row_sink.h"

namespace codecs {

namespace {

// Stores `entries` red-green-blue triples as the picture's colour entries.
void set_colour_entries(ImageInfo& image, const std::uint8_t* rgb, int entries)
{
    for (int i = 0; i < entries; ++i) {
        // The order is turned round: red 10, green 20, blue 30 is stored as 30, 20, 10, 0. Entries
        // past the count keep their old colours.
        image.colours[i] = ColourEntry{rgb[3 * i + 2], rgb[3 * i + 1], rgb[3 * i], 0};
    }
    image.header.colours_used = static_cast<std::uint32_t>(entries);
    image.colour_count = entries;
}

DecodeReport loader_failure(std::string_view label)
{
    DecodeReport r;
    r.status = DecodeStatus::failed;
    r.loader_error = label;
    return r;
}

} // namespace

bool GifDecoder::read_screen_descriptor(platform::File& file, ScreenDescriptor& out)
{
    ScreenDescriptor d;
    // Read into a local first, so a short read leaves both `out` and screen_ as they were.
    if (file.read(d.bytes.data(), d.bytes.size()) < d.bytes.size()) return false;
    out = d;
    screen_ = d;
    return true;
}

bool GifDecoder::read_global_colour_table(platform::File& file, const ScreenDescriptor& screen, ImageInfo& image)
{
    if (!screen.has_global_table()) {
        // A count of 0 is enough: old colours stay in global_colours_, but decode_image then
        // copies none of them.
        global_count_ = 0;
        return true;
    }
    const int entries = screen.table_entries();
    // Room for the largest table: size bits 7 give 2 << 7 = 256 entries of 3 bytes.
    std::uint8_t rgb[768];
    const std::size_t bytes = 3 * static_cast<std::size_t>(entries);
    if (file.read(rgb, bytes) < bytes) return false;
    std::memcpy(global_colours_.data(), rgb, bytes);
    global_count_ = entries;
    set_colour_entries(image, rgb, entries);

    Palette& card = palettes_.card;
    card.version = Palette::palette_version;
    card.count = static_cast<std::uint16_t>(entries);
    for (int i = 0; i < entries; ++i) card.entries[i] = PaletteEntry{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 0};
    return true;
}

StreamStart GifDecoder::read_stream_start(platform::File& file, ImageInfo& image, const MarkerSearch& search)
{
    StreamStart start;
    bool after_marker = false;
    switch (read_header(file, false, start.error)) {
    case HeaderResult::gif: break;
    case HeaderResult::failed: return start;
    case HeaderResult::not_gif:
        if (!search || !search(file)) return {StartResult::no_card, {}};
        // The result in `start` is failed by default, so it can go back with just the label
        // read_header put in.
        if (read_header(file, true, start.error) != HeaderResult::gif) return start;
        after_marker = true;
        break;
    }
    ScreenDescriptor screen;
    if (!read_screen_descriptor(file, screen)) return {StartResult::failed, loader_error::screen_descriptor_length};
    if (!read_global_colour_table(file, screen, image)) return {StartResult::failed, loader_error::global_table_length};
    return {after_marker ? StartResult::ready_after_marker : StartResult::ready, {}};
}

DecodeReport GifDecoder::decode_image(platform::File& file, const ImageDescriptor& descriptor, ImageInfo& image)
{
    const unsigned width = descriptor.width();
    const unsigned rows = descriptor.height();
    // Rounds the width up to a multiple of 4: 5 gives 8, and 8 stays 8.
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};

    int entries = global_count_;
    if (descriptor.has_local_table()) {
        entries = descriptor.table_entries();
        const std::size_t bytes = 3 * static_cast<std::size_t>(entries);
        if (file.read(local_colours_.data(), bytes) < bytes) return loader_failure(loader_error::local_table_length);
        set_colour_entries(image, local_colours_.data(), entries);
    } else {
        set_colour_entries(image, global_colours_.data(), entries);
    }

    // The root code size sets the clear code; codes are at most 12 bits and
    // root codes are bytes, so only 1 to 8 can be decoded.
    const auto root = file.read_byte();
    if (!root || *root < 1 || *root > 8) return loader_failure(loader_error::root_code_size);

    if (!image.pixels.allocate(stride * (static_cast<std::size_t>(rows) + 10))) return {DecodeStatus::no_memory};

    // The header first: a decoding that waits at an unknown code leaves the
    // picture as it stands.
    BitmapHeader& h = image.header;
    // This also clears the colours_used that set_colour_entries stored, so it is set again below.
    h = BitmapHeader{};
    h.width = static_cast<std::int32_t>(width);
    h.height = static_cast<std::int32_t>(rows);
    h.colours_used = static_cast<std::uint32_t>(entries);
    image.colour_count = entries;
    image.left = static_cast<int>(descriptor.left());
    image.top = static_cast<int>(descriptor.top());

    // The sink is a member, not a local, because a decoding that waits at an unknown code still
    // needs it in a later go_on().
    image_sink_ = RowSink::image(image.pixels.data(), width, rows, stride, descriptor.interlaced());
    return lzw_.decode(file, image_sink_, *root);
}

} // namespace codecs
