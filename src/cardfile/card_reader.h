#pragma once
// Reading the card blocks of a packed card: what the player's block loop
// calls after it has read 0x21 0xFF, and for the two reserved bits of a
// graphic control block. Embedded files are unpacked into temporary files
// (see file_table.h); handing them on (playing a sound, showing a bitmap) is
// the player's part.
//
// Messages (caption "Vorlin", stop icon): "File format error, repeat not
// found." for a revisited file that is not in the table, "Max files
// exceeded." when 99 files are in the table already, and "File format error,
// bad file tag." for a tag that is not three letters or digits (it would
// become part of a file name). "GIF repeat error" (empty caption) for a
// show-again bit naming an image not yet numbered.
//
// Unpacking a file never leaves a partial file behind: a file whose data
// breaks off, whose code stream is broken or unpacks to nothing, or that
// would pass the unpack caps (unpack_limits.h: "File format error, file
// too large.") is removed again (its number stays taken, so later files keep
// theirs). Each
// file is created under its exact name, replacing whatever stood there
// (a link is replaced, never written through); a name that cannot be
// created (a folder in the way) gives "Unable to create above file.".

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cardfile/file_table.h"
#include "cardfile/unpack_limits.h"
#include "codecs/decode_status.h"
#include "platform/file.h"

namespace cardfile {

enum class CardBlockKind {
    foreign,          // an application extension of another program: skip its sub-blocks
    palette_marker,   // the card palette from here on; its sub-blocks follow (normally none)
    control_line,     // a "CTL" line follows in one sub-block
    embedded_file,    // the data of a file follows
};

struct CardBlockHead {
    CardBlockKind kind = CardBlockKind::foreign;
    std::array<char, 4> tag{};   // the three tag bytes as stored, zero-terminated

    std::string_view tag_view() const { return std::string_view(tag.data(), 3); }
};

// Reads the 12 bytes after 0x21 0xFF: block size, identifier (only its first
// seven bytes, "Mirawen", are compared) and tag. Nothing when the file ends.
std::optional<CardBlockHead> read_card_block_head(platform::File& card);

// Reads a control line: one sub-block and the terminator after it. The text
// ends at its zero byte. Sub-blocks a writer put after the first are passed
// over. Nothing when the file ends.
std::optional<std::string> read_control_line(platform::File& card);

enum class FileResult {
    written,            // a new file was unpacked into its temporary file
    known,              // the file was unpacked before; its temporary file is handed on again
    repeat_not_found,   // message shown; the item ends
    max_files,          // message shown; the item ends
    bad_tag,            // message shown; the item ends
    data_ended,         // the card ended inside the file's data (no file kept)
    not_unpacked,       // message shown, no file kept; the card is after the file's data
};

struct EmbeddedFile {
    FileResult result = FileResult::data_ended;
    int number = 0;             // 1 to 99 in the file table
    std::string tag;            // first letter in upper case ("WAV")
    std::string path;           // the temporary file ("3~MRW.WAV" in the table's directory)

    bool handed_on() const { return result == FileResult::written || result == FileResult::known; }
};

// An embedded file whose head (at `block_start`, tag `tag`) was just read;
// `card` is at its first data sub-block. A new file is entered in `files`
// and unpacked into its directory. `revisiting` is set for a >REPFIL or a
// repeat bit: the file must be in the table then, and its data is not
// passed over (the reader returns to where it came from).
EmbeddedFile read_embedded_file(platform::File& card, FileTable& files, std::int64_t block_start,
                                std::string_view tag, bool revisiting,
                                const UnpackLimits& limits = default_unpack_limits);

// Unpacks a compressed file: `card` is at its first data sub-block, the
// bytes go to `out`. What the decoder meets on the way is shown as for a
// picture ("unexpected end of block", ...); an unknown code asks whether to
// go on. Returns how the decoding ended.
codecs::DecodeStatus unpack_stream(platform::File& card, platform::File& out);

// The file-again bit with N in the delay field: unless revisiting, passes over
// the sub-blocks that follow; file N of `files` is handed on again. An N that
// names no file in the table gives "File format error, repeat not found.".
EmbeddedFile file_again(platform::File& card, const FileTable& files, int n, bool revisiting);

// The show-again bit with N in the delay field: the offset of image N of
// `images`, or nothing after "GIF repeat error" (N = 0 names no image and is
// an error too).
std::optional<std::int64_t> image_again(const ImageTable& images, int n);

// What the player does with an unpacked file, by its tag (first letter in
// upper case, as the table keeps it): "WAV" is played at once, "EXE" and
// "REG" are only unpacked, "BMP" is shown as a picture, "MID" is played as
// music, anything else is offered to the media player.
enum class HandOn { sound, unpack_only, picture, music, media };
HandOn hand_on_kind(std::string_view tag);

inline constexpr std::string_view repeat_not_found_text = "File format error, repeat not found.";
inline constexpr std::string_view max_files_text = "Max files exceeded.";
inline constexpr std::string_view bad_tag_text = "File format error, bad file tag.";
inline constexpr std::string_view image_repeat_text = "GIF repeat error";
inline constexpr std::string_view product_caption = "Vorlin";
inline constexpr std::string_view file_too_large_text = "File format error, file too large.";
inline constexpr std::string_view unpacks_to_nothing_text = "File format error, file unpacks to nothing.";
inline constexpr std::string_view unable_to_create_file_text = "Unable to create above file.";

} // namespace cardfile
