#pragma once
// The texts, captions and buttons of the codecs' failures, as data: the
// codecs show nothing, and whoever shows a box for a report takes its
// wording from here, so that every caller says the same.

#include <string>
#include <string_view>
#include <vector>

#include "codecs/decode_status.h"

namespace codecs {

struct Notice {
    std::string text;
    std::string caption;
    unsigned style = 0;   // platform::box buttons and icon
};

// "<label> error in : <file name>" under "GIF Loader", with an exclamation icon.
Notice loader_notice(std::string_view label, std::string_view file_name);
// "1 Insufficient memory for image" under "GIF Reader".
Notice no_memory_notice();
// "Display of above file failed." under the file name.
Notice display_failed_notice(std::string_view file_name);
// "Color table size must be 256." under the file name.
Notice colour_count_notice(std::string_view file_name);
// "Unable to get image bits" under "Vorlin".
Notice no_bits_notice();

// The question of an unknown_code report: "code=%d, top=%d, don't know what
// to do" under "6 GIF File Error", OK and Cancel (OK goes on, Cancel ends).
Notice unknown_code_question(const DecodeReport& report);

// What a finished decoding says, in order: "Image larger than specified"
// ("4 GIF file error") when it was oversized, then for invalid_code
// "pfx=%d, top=%d, max=%d, nxbit=%d, nxbyte=%d" ("Invalid code in GIF file"),
// for data_ended "rlen=%d, len=%d" ("unexpected end of block"), for no_memory
// the insufficient-memory text, for failed its loader error with `file_name`.
std::vector<Notice> decode_notices(const DecodeReport& report, std::string_view file_name);

} // namespace codecs
