#pragma once
// The batch command `vorlin --decode IMAGE DIR`: writes every image of a GIF
// file (or the one picture of a BMP file) as DIR/1.bmp, DIR/2.bmp, ... as
// 24-bit BMP files of the image's own size and colours. Messages go through
// the message box, which prints them as "caption: text" in batch runs.

//
// IMAGE must be a regular file (a pipe or a device could hang the reader).
// DIR is taken as named, never looked up without letter case, and each
// picture is written beside its name and renamed into place, so a link
// there is replaced, not followed. What one run writes is capped: the
// picture that would pass the cap is not written and the run fails.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace player {

// The most one run writes, far above the pictures of any real card.
inline constexpr std::int64_t decode_output_cap = std::int64_t{512} << 20;

inline constexpr std::string_view decode_cap_text = "Output limit reached before above file.";

// `args` are the words after "--decode". Returns 0 when the first image was
// read and written and the cap was not reached, non-zero otherwise (2 for a
// usage error).
int decode_command(const std::vector<std::string>& args, std::int64_t output_cap = decode_output_cap);

} // namespace player
