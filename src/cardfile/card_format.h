#pragma once
// The bytes of a packed card: a GIF89a stream whose application extensions
// with the identifier "Mirawen" carry command lines and embedded files.
//
//   header "GIF89a", logical screen descriptor (7), global colour table (opt.)
//   blocks, one group per playlist line
//   trailer 0x3B
//
// Card block: 21 FF 0B "Mirawen" 00 tag(3) sub-blocks... 00
//   tag "CTL"       one sub-block with a command line and its zero byte
//   tag 01 00 00    the palette marker, no sub-blocks
//   other tags      an embedded file; the tag is the file's extension, with
//                   its first letter in lower case when the data is LZW
//                   compressed (root code size 8, no code-size byte)
// Graphic control block: 21 F9 04 packed delay(16) transparent 00.

#include <array>
#include <cstdint>
#include <string_view>

#include "codecs/gif_reader.h"

namespace cardfile {

// The GIF block introducers and labels are the reader's own.
using codecs::application_label;
using codecs::extension_introducer;
using codecs::graphic_control_label;
using codecs::image_separator;
inline constexpr std::uint8_t trailer = codecs::gif_trailer;
inline constexpr std::uint8_t application_block_size = 0x0B;

// The card identifier: "Mirawen" and a zero byte. Readers compare only the
// seven letters.
inline constexpr std::string_view card_identifier{"Mirawen\0", 8};
inline constexpr std::size_t card_block_head_size = 14;   // 21 FF 0B, identifier, tag

// The bytes of a file of `size` bytes stored in sub-blocks: its bytes, a
// length byte for each 255 of them and the terminator.
constexpr std::int64_t stored_form_size(std::int64_t size) { return size + (size + 254) / 255 + 1; }

inline constexpr std::string_view control_tag = "CTL";
inline constexpr std::array<std::uint8_t, 3> palette_marker_tag = {0x01, 0x00, 0x00};

// Graphic control packed byte.
inline constexpr std::uint8_t user_input_bit = 0x02;
inline constexpr std::uint8_t show_image_again_bit = 0x40;   // reserved: image N again
inline constexpr std::uint8_t file_again_bit = 0x20;         // reserved: embedded file N again

// Longest hold a timed graphic control block carries, in hundredths.
inline constexpr std::int32_t longest_hold = 64000;

// A control line fits one sub-block together with its zero byte.
inline constexpr std::size_t longest_control_line = 254;

// Default logical screen descriptor: 512 x 384, no global colour table,
// colour resolution 8 bits, background 0, aspect 0.
inline constexpr std::array<std::uint8_t, 7> default_screen_descriptor = {0x00, 0x02, 0x80, 0x01,
                                                                          0x70, 0x00, 0x00};

// Bytes of a colour table announced by a screen or image descriptor's packed
// byte (bits 0-2 give 2^(n+1) entries), 0 when the table flag (bit 7) is clear.
constexpr std::size_t colour_table_bytes(std::uint8_t packed)
{
    return (packed & 0x80) ? 3u * (2u << (packed & 0x07)) : 0u;
}

// A tag becomes part of the name of a file written to disk, so only ASCII
// letters and digits may stand in it.
constexpr bool is_name_character(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
constexpr bool is_safe_tag(std::string_view tag)
{
    return tag.size() == 3 && is_name_character(tag[0]) && is_name_character(tag[1]) &&
           is_name_character(tag[2]);
}

// The data of an embedded file is compressed when its tag begins with a
// lower-case letter.
constexpr bool tag_is_compressed(std::string_view tag)
{
    return !tag.empty() && tag[0] >= 'a' && tag[0] <= 'z';
}

} // namespace cardfile
