#pragma once
// Reading a GIF stream piece by piece from an open file: the header, the
// logical screen descriptor, colour tables, the block-boundary primitives of
// the block loop and the decoding of one image. The block loop itself (what a
// graphic control block or an application extension means to a card) belongs
// to the reader of cards; these functions read bytes and report errors.
//
// Nothing here shows a message: a function that meets a container error
// says so in its result, and the caller shows "<label> error in : <file
// name>" under "GIF Loader" (decode_notices.h). What a stream's header
// leaves for its images (the global colour table, the palettes, the code
// table) belongs to a GifDecoder (gif_decoder.h).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "codecs/decode_status.h"
#include "codecs/image_info.h"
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

// --- Header, screen descriptor, global colour table -------------------------

enum class HeaderResult {
    gif,        // 6 bytes read, the first three are "GIF" (the version is not examined)
    not_gif,    // 6 bytes read, not "GIF"; the file is back where the header began
    failed,     // "Header length" (fewer than 6 bytes), or "File format" when after_marker
};

// Reads the 6-byte header. With after_marker set (the header that follows a
// card marker), a header that is not "GIF" is the error "File format".
// `error` gets the label of a failure.
HeaderResult read_header(platform::File& file, bool after_marker, std::string_view& error);

// Looks for the card in a file that does not begin with "GIF"; on success the
// file is positioned at the card's first byte. Supplied by the card reader.
using MarkerSearch = std::function<bool(platform::File&)>;

enum class StartResult {
    ready,              // header, descriptor and global table read; blocks follow
    ready_after_marker, // the same, for a card found after the marker (that step ends here)
    no_card,            // not a GIF and no marker found (or no search given); nothing to say
    failed,             // a loader error: StreamStart::error
};

struct StreamStart {
    StartResult result = StartResult::failed;
    std::string_view error;   // failed: the label of the loader error
};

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
// False when fewer than 9 bytes remain: the loader error "Image descriptor length".
bool read_image_descriptor(platform::File& file, ImageDescriptor& out);

} // namespace codecs
