#pragma once
// Reading a GIF stream piece by piece from an open file: the header, the
// logical screen descriptor, colour tables, the block-boundary primitives of
// the block loop and the decoding of one image. The block loop itself (what a
// graphic control block or an application extension means to a card) belongs
// to the reader of cards; these functions read bytes and report errors.
//
// Container errors are shown as "<label> error in : <file name>" with caption
// "GIF Loader" and an exclamation icon; the caller then ends its step with the
// end flag. Boxes are not shown while platform::QuietBoxes is active.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "codecs/image_info.h"
#include "codecs/shared_tables.h"
#include "platform/file.h"

namespace codecs {

// Block introducers and extension labels.
inline constexpr std::uint8_t extension_introducer = 0x21;
inline constexpr std::uint8_t image_separator = 0x2C;
inline constexpr std::uint8_t gif_trailer = 0x3B;
inline constexpr std::uint8_t graphic_control_label = 0xF9;
inline constexpr std::uint8_t application_label = 0xFF;
inline constexpr std::uint8_t comment_label = 0xFE;
inline constexpr std::uint8_t plain_text_label = 0x01;

// Labels of the container errors.
namespace loader_error {
inline constexpr std::string_view unable_to_open = "Unable to open";
inline constexpr std::string_view header_length = "Header length";
inline constexpr std::string_view file_format = "File format";
inline constexpr std::string_view screen_descriptor_length = "Screen descriptor length";
inline constexpr std::string_view global_table_length = "Global color table length";
inline constexpr std::string_view image_descriptor_length = "Image descriptor length";
inline constexpr std::string_view local_table_length = "Local color table length";
inline constexpr std::string_view root_code_size = "Root code size";
inline constexpr std::string_view unknown_block = "Unknown block";
} // namespace loader_error

inline constexpr std::string_view loader_caption = "GIF Loader";

// Shows "<label> error in : <file_name>" under "GIF Loader" with an
// exclamation icon.
void report_loader_error(std::string_view label, std::string_view file_name);

// --- Header, screen descriptor, global colour table -------------------------

enum class HeaderResult {
    gif,        // 6 bytes read, the first three are "GIF" (the version is not examined)
    not_gif,    // 6 bytes read, not "GIF"; no message; the file is back where the header began
    failed,     // message shown ("Header length", or "File format" when after_marker)
};

// Reads the 6-byte header. With after_marker set (the header that follows a
// card marker), a header that is not "GIF" is the error "File format".
HeaderResult read_header(platform::File& file, std::string_view file_name, bool after_marker = false);

// Reads the 7-byte screen descriptor into `out` and into shared_tables().screen.
// False after "Screen descriptor length".
bool read_screen_descriptor(platform::File& file, std::string_view file_name, ScreenDescriptor& out);

// When the descriptor says a global table is present, reads its 3 x 2^(n+1)
// bytes of red, green, blue into shared_tables().global_colours, sets
// global_count, and stores the table twice: into `image`'s colour entries
// (blue, green, red, 0; colours used = entry count) and into the card palette
// record (version 0x300, entry count, red, green, blue, flags 0). Without a
// global table, global_count becomes 0 and nothing else changes.
// False after "Global color table length".
bool read_global_colour_table(platform::File& file, std::string_view file_name,
                              const ScreenDescriptor& screen, ImageInfo& image);

// Looks for the card in a file that does not begin with "GIF"; on success the
// file is positioned at the card's first byte. Supplied by the card reader.
using MarkerSearch = std::function<bool(platform::File&)>;

enum class StartResult {
    ready,              // header, descriptor and global table read; blocks follow
    ready_after_marker, // the same, for a card found after the marker (that step ends here)
    no_card,            // not a GIF and no marker found (or no search given); no message
    failed,             // a message was shown
};

// The start of a stream: header; when it is not "GIF", `search` (if any) and,
// when it finds the marker, the header again; then the screen descriptor and
// the global colour table.
StartResult read_stream_start(platform::File& file, std::string_view file_name, ImageInfo& image,
                              const MarkerSearch& search = {});

// --- The block loop's primitives --------------------------------------------

// The next block-boundary byte (0x21, 0x2C, 0x3B or anything else);
// nullopt when nothing can be read.
std::optional<std::uint8_t> read_block_byte(platform::File& file);

// A graphic control block after its 0x21 0xF9 introducer, its 6 bytes read at
// once: block size, packed byte, delay (hundredths), transparent index, terminator.
struct GraphicControl {
    std::array<std::uint8_t, 6> bytes{};

    std::uint8_t packed() const { return bytes[1]; }
    unsigned delay() const { return bytes[2] | (bytes[3] << 8); }
    std::uint8_t transparent_index() const { return bytes[4]; }
    bool user_input() const { return (bytes[1] & 0x02) != 0; }
    bool show_again() const { return (bytes[1] & 0x40) != 0; }    // reserved bit: show image N again
    bool file_again() const { return (bytes[1] & 0x20) != 0; }    // reserved bit: handle file N again
};
// nullopt when fewer than 6 bytes remain (no message; the caller ends the step).
std::optional<GraphicControl> read_graphic_control(platform::File& file);

// Passes over data sub-blocks up to and including the zero-length terminator.
// False when the file ends first.
bool skip_sub_blocks(platform::File& file);

// The 9-byte image descriptor after the 0x2C separator.
struct ImageDescriptor {
    std::array<std::uint8_t, 9> bytes{};

    unsigned left() const { return bytes[0] | (bytes[1] << 8); }
    unsigned top() const { return bytes[2] | (bytes[3] << 8); }
    unsigned width() const { return bytes[4] | (bytes[5] << 8); }
    unsigned height() const { return bytes[6] | (bytes[7] << 8); }
    std::uint8_t packed() const { return bytes[8]; }
    bool has_local_table() const { return (bytes[8] & 0x80) != 0; }
    bool interlaced() const { return (bytes[8] & 0x40) != 0; }
    int table_entries() const { return 2 << (bytes[8] & 0x07); }
};
// False after "Image descriptor length".
bool read_image_descriptor(platform::File& file, std::string_view file_name, ImageDescriptor& out);

// --- Decoding one image -----------------------------------------------------

enum class DecodeStatus {
    complete,       // end code and terminator read; the file is after the image
    oversized,      // "Image larger than specified" shown; the first width x height
                    // pixels kept; the file is after the image
    invalid_code,   // "Invalid code in GIF file" shown; the file is inside the image data
    cancelled,      // Cancel on "6 GIF File Error"; the file is inside the image data
    data_ended,     // "unexpected end of block" shown; the file ran out
    no_memory,      // "1 Insufficient memory for image" shown; nothing decoded
    failed,         // a loader error shown ("Local color table length", "Root code size")
};

// Whether the picture is to be shown after decoding ended this way: every
// status but no_memory and failed leaves a (perhaps partial) picture.
constexpr bool has_picture(DecodeStatus s)
{
    return s != DecodeStatus::no_memory && s != DecodeStatus::failed;
}

// Decodes the image whose descriptor was just read: the local colour table
// (replacing image's colour entries; without one the global table of
// shared_tables() applies), the root code size byte (1 to 8, else
// "Root code size"), a zero-filled buffer of stride x (height + 10) bytes, the
// LZW data. The pixels are a bottom-up 8-bit buffer; an interlaced image is
// placed in its proper rows. Fills image's header (40, width, height, 1
// plane, 8 bits, colours used = entries of the table that applies),
// colour_count, left and top.
DecodeStatus decode_image(platform::File& file, std::string_view file_name,
                          const ImageDescriptor& descriptor, ImageInfo& image);

} // namespace codecs
