#pragma once
// The common file writer of every build: copies a file into the card output,
// merges the images of a GIF file into it, or embeds any other file as a
// card block (LZW compressed, or as it is in a preview build).

#include <cstdint>
#include <string_view>

namespace cardfile {

class CardBuild;

enum class IncludeMode {
    copy = 0,         // copy the file, or merge it when it is a GIF file
    embed = 1,        // card block with the file's bytes as they are
    compressed = 2,   // card block with the bytes LZW compressed (as embed in a preview)
};

// Writes the file `name` (a playlist name, looked up from the build's base
// directory) into the output of `build`. With `up_to_marker`, a copy stops after
// the card marker and its zero byte (the whole file when it has none). The
// graphic control blocks of a merged GIF file get `delay` in place of their
// own (0 for a packed card). Returns 1 on success, 0 after the message of the
// failure.
//
// Messages: "Error opening above file" (caption: the name) when the file
// cannot be opened; "Above file is already complex, can't include" (caption:
// the name) when a GIF file holds a block that is not 0x21, 0x2C or 0x3B, or
// ends before its trailer; a name whose last three characters are not all
// letters or digits cannot be embedded (its tag would become part of a file
// name when the card plays) and is refused with "File name must end in three
// letters or digits." (caption: the name).
int include_file(CardBuild& build, std::string_view name, IncludeMode mode, bool up_to_marker = false,
                 std::uint16_t delay = 0);

// The texts of the messages above.
inline constexpr std::string_view error_opening_file = "Error opening above file";
inline constexpr std::string_view gif_too_complex = "Above file is already complex, can't include";
inline constexpr std::string_view bad_file_tag = "File name must end in three letters or digits.";

} // namespace cardfile
