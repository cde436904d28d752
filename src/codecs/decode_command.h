#pragma once
// The batch command `vorlin --decode IMAGE DIR`: writes every image of a GIF
// file (or the one picture of a BMP file) as DIR/1.bmp, DIR/2.bmp, ... as
// 24-bit BMP files of the image's own size and colours. Messages go through
// the message box, which prints them as "caption: text" in batch runs.

#include <string>
#include <vector>

namespace codecs {

// `args` are the words after "--decode". Returns 0 when the first image was
// read and written, non-zero otherwise (2 for a usage error).
int decode_command(const std::vector<std::string>& args);

} // namespace codecs
