/*
 * Words the outcome of a decoding for a message box, as text, caption and button style, and shows
 * nothing itself. Some texts are fixed; the others are built from a label, a file name or the
 * numbers in a DecodeReport. A decoding that waits at an unknown code has a question of its own,
 * while decode_notices serves one that has ended and may return several notices or none.
 */
#include "codecs/decode_notices.h"

#include <cstdio>

#include "codecs/gif_reader.h"
#include "platform/message_box.h"

namespace codecs {

Notice loader_notice(std::string_view label, std::string_view file_name)
{
    std::string text(label);
    text += " error in : ";
    text += file_name;
    return {text, std::string(loader_caption), platform::box::ok | platform::box::icon_exclamation};
}

Notice no_memory_notice() { return {"1 Insufficient memory for image", "GIF Reader", platform::box::ok}; }

Notice display_failed_notice(std::string_view file_name)
{
    return {"Display of above file failed.", std::string(file_name), platform::box::ok};
}

Notice colour_count_notice(std::string_view file_name)
{
    return {"Color table size must be 256.", std::string(file_name), platform::box::ok};
}

Notice no_bits_notice() { return {"Unable to get image bits", "Vorlin", platform::box::ok}; }

Notice unknown_code_question(const DecodeReport& r)
{
    char text[80];
    std::snprintf(text, sizeof text, "code=%u, top=%u, don't know what to do", r.code, r.last);
    return {text, "6 GIF File Error", platform::box::ok_cancel};
}

std::vector<Notice> decode_notices(const DecodeReport& r, std::string_view file_name)
{
    std::vector<Notice> out;
    // The flag is tested apart from the status, so the size notice can stand in front of the one
    // for whatever ended the decoding; the oversized status itself adds nothing in the switch.
    if (r.oversized) out.push_back({"Image larger than specified", "4 GIF file error", platform::box::ok});
    switch (r.status) {
    case DecodeStatus::invalid_code: {
        char text[96];
        // The last number is the byte that holds the bit position: position 19 prints as nxbit=19,
        // nxbyte=2.
        std::snprintf(text, sizeof text, "pfx=%u, top=%u, max=%u, nxbit=%u, nxbyte=%u", r.code, r.last, r.limit,
                      static_cast<unsigned>(r.bit_position), static_cast<unsigned>(r.bit_position >> 3));
        out.push_back({text, "Invalid code in GIF file", platform::box::ok});
        break;
    }
    case DecodeStatus::data_ended: {
        char text[64];
        std::snprintf(text, sizeof text, "rlen=%u, len=%u", static_cast<unsigned>(r.bytes_read), r.length_byte);
        out.push_back({text, "unexpected end of block", platform::box::ok});
        break;
    }
    case DecodeStatus::no_memory: out.push_back(no_memory_notice()); break;
    case DecodeStatus::failed:
        if (!r.loader_error.empty()) out.push_back(loader_notice(r.loader_error, file_name));
        break;
    default: break;
    }
    return out;
}

} // namespace codecs
