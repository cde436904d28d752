#pragma once
// How a decoding ended, with the numbers its messages show. The codecs show
// no message; whoever decodes for a window turns a report into the boxes
// (decode_notices.h has their texts).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace codecs {

enum class DecodeStatus {
    complete,       // end code and terminator read; the file is after the image
    oversized,      // the picture filled before the end ("Image larger than specified");
                    // the first width x height pixels kept; the file is after the image
    invalid_code,   // a prefix beyond the table ("Invalid code in GIF file"); the file
                    // is inside the image data
    unknown_code,   // a code beyond the next one to be defined: the decoder waits for
                    // go_on() (OK) or cancel() on "6 GIF File Error"
    cancelled,      // decoding was cancelled at an unknown code; the file is inside the image data
    data_ended,     // the data ran out ("unexpected end of block")
    no_memory,      // the pixel buffer could not be had; nothing decoded
    failed,         // a loader error ("Local color table length", "Root code size")
};

// Whether the picture is to be shown after decoding ended this way: every
// status but no_memory and failed leaves a (perhaps partial) picture.
constexpr bool has_picture(DecodeStatus s)
{
    return s != DecodeStatus::no_memory && s != DecodeStatus::failed;
}

struct DecodeReport {
    DecodeStatus status = DecodeStatus::complete;
    // The picture filled up before the decoding ended: "Image larger than
    // specified" comes before whatever ended it.
    bool oversized = false;
    // invalid_code: the prefix; unknown_code: the code.
    unsigned code = 0;
    unsigned last = 0;            // the last code defined
    unsigned limit = 0;           // the code at which the codes widen
    std::uint32_t bit_position = 0;
    // data_ended: bytes returned by the last read and the last length byte.
    std::size_t bytes_read = 0;
    unsigned length_byte = 0;
    // failed: the label of the loader error.
    std::string_view loader_error;
};

} // namespace codecs
