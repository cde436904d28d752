/*
 * Copies the blocks of one GIF file into the card output in a single forward pass, so that several
 * files can follow each other as one stream. merge_gif runs merge_blocks, which reads the header,
 * screen descriptor and global table, then hands each block to the copier for its kind. Whether
 * the screen is copied depends on screen_written in the output, shared by successive merges. A
 * helper that meets a short read returns false, which ends the whole merge.
 */
#include "cardfile/gif_merge.h"

#include <array>
#include <vector>

#include "cardfile/card_format.h"
#include "cardfile/include_file.h"
#include "codecs/gif_reader.h"
#include "platform/message_box.h"

namespace cardfile {

namespace {

bool read_exact(platform::File& in, void* buffer, std::size_t n) { return in.read(buffer, n) == n; }

// Copies sub-blocks up to and including the terminator.
bool copy_sub_blocks(CardOutput& out, platform::File& in)
{
    // A length byte is at most 255, so any sub-block fits.
    std::array<std::uint8_t, 255> data{};
    for (;;) {
        const auto length = in.read_byte();
        if (!length) return false;
        out.write_byte(*length);
        if (*length == 0) return true;
        if (!read_exact(in, data.data(), *length)) return false;
        out.write_bytes(data.data(), *length);
    }
}

// A graphic control block: the packed byte and transparent index are kept,
// the delay is replaced. A block whose size is not 4 is written in the
// regular form all the same, so the output stays well-formed.
bool copy_graphic_control(CardOutput& out, platform::File& in, std::uint16_t delay)
{
    const auto size = in.read_byte();
    if (!size) return false;
    std::array<std::uint8_t, 255> data{};
    if (!read_exact(in, data.data(), *size)) return false;
    // Bytes the block is too short to hold count as 0.
    const std::uint8_t packed = *size >= 1 ? data[0] : 0;
    const std::uint8_t transparent = *size >= 4 ? data[3] : 0;
    if (!codecs::skip_sub_blocks(in)) return false;
    const std::uint8_t block[8] = {extension_introducer, graphic_control_label, 0x04, packed,
                                   static_cast<std::uint8_t>(delay & 0xFF),
                                   static_cast<std::uint8_t>(delay >> 8), transparent, 0x00};
    out.write_bytes(block, sizeof block);
    return true;
}

bool copy_image(CardOutput& out, platform::File& in, std::uint8_t global_packed, const std::vector<std::uint8_t>& global_table)
{
    std::array<std::uint8_t, 9> descriptor{};
    if (!read_exact(in, descriptor.data(), descriptor.size())) return false;
    out.write_byte(image_separator);
    // A reference into the descriptor, so a change to it goes out when the descriptor is written.
    std::uint8_t& packed = descriptor[8];
    if (packed & 0x80) {
        std::vector<std::uint8_t> local(colour_table_bytes(packed));
        if (!read_exact(in, local.data(), local.size())) return false;
        out.write_bytes(descriptor.data(), descriptor.size());
        out.write_bytes(local.data(), local.size());
    } else if (!global_table.empty()) {
        // Keeps the image's other flags, sets the local table bit and takes the global size bits:
        // 0x40 with a global 0xF7 gives 0xC7, announcing the 256 colours that follow.
        packed = static_cast<std::uint8_t>((packed & ~0x07) | 0x80 | (global_packed & 0x07));
        out.write_bytes(descriptor.data(), descriptor.size());
        out.write_bytes(global_table.data(), global_table.size());
    } else {
        // A file without any colour table: nothing to give the image.
        out.write_bytes(descriptor.data(), descriptor.size());
    }
    const auto root_code_size = in.read_byte();
    if (!root_code_size) return false;
    out.write_byte(*root_code_size);
    return copy_sub_blocks(out, in);
}

bool merge_blocks(CardOutput& out, platform::File& in, std::uint16_t delay)
{
    std::array<std::uint8_t, 6> header{};
    std::array<std::uint8_t, 7> screen{};
    if (!read_exact(in, header.data(), header.size())) return false;
    if (header[0] != 'G' || header[1] != 'I' || header[2] != 'F') return false;
    if (!read_exact(in, screen.data(), screen.size())) return false;
    // Only the first file supplies the screen; the global table of a later one reaches the card
    // solely through copy_image, as local tables.
    const bool take_screen = !out.screen_written;
    if (take_screen) out.write_bytes(screen.data(), screen.size());

    // Read even when the screen is not taken: the blocks start after it, and copy_image needs its
    // colours.
    std::vector<std::uint8_t> global_table(colour_table_bytes(screen[4]));
    if (!global_table.empty() && !read_exact(in, global_table.data(), global_table.size())) return false;
    if (take_screen) {
        out.write_bytes(global_table.data(), global_table.size());
        out.screen_written = true;
    }
    // Set after any screen and table have been written, so it marks where this file's own blocks
    // begin.
    out.block_start = out.offset();

    for (;;) {
        const auto introducer = in.read_byte();
        if (!introducer) return false;
        switch (*introducer) {
        case trailer:
            // The trailer is left out because it would end the stream before the next file's
            // blocks.
            return true;
        case extension_introducer: {
            const auto label = in.read_byte();
            if (!label) return false;
            if (*label == graphic_control_label) {
                if (!copy_graphic_control(out, in, delay)) return false;
            } else if (!codecs::skip_sub_blocks(in)) {
                return false;
            }
            break;
        }
        case image_separator:
            if (!copy_image(out, in, screen[4], global_table)) return false;
            break;
        default:
            return false;
        }
    }
}

} // namespace

bool merge_gif(CardOutput& out, platform::File& in, std::string_view name, std::uint16_t delay)
{
    // Blocks are written as they are read, so on failure those already copied are not taken back
    // here.
    if (merge_blocks(out, in, delay)) return true;
    platform::message_box(gif_too_complex, name, platform::box::ok);
    return false;
}

} // namespace cardfile
