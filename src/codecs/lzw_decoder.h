#pragma once
// The GIF variant of LZW decoding: codes packed least significant bit first,
// read one data sub-block at a time into the 258-byte block buffer (two
// carried bytes in front), strings assembled from the length table without
// a stack, and the messages of a broken code stream.
//
// Nothing here shows a message: a decoding ends with a report (see
// decode_status.h), and a code it cannot place waits for the caller's answer.

#include <array>
#include <cstdint>
#include <memory>

#include "codecs/decode_status.h"
#include "codecs/lzw_shortcuts.h"
#include "codecs/lzw_table.h"
#include "codecs/row_sink.h"
#include "platform/file.h"

namespace codecs {

struct LzwDecoding;

// One decoder owns its code table, its short strings, its block buffer and
// the row buffer of a stream; decoders on different threads share nothing.
class LzwDecoder {
public:
    using BlockBuffer = std::array<std::uint8_t, 258>;

    LzwDecoder();
    ~LzwDecoder();
    LzwDecoder(const LzwDecoder&) = delete;
    LzwDecoder& operator=(const LzwDecoder&) = delete;

    // Off: every code goes through the one general step instead of runs of
    // ordinary codes through the quick loop. Both decode alike; the general
    // step alone is slower and serves to check the quick loop against.
    void set_quick_loop(bool on) { quick_loop_ = on; }

    // Initialises the code table for root code size `root_bits` (1 to 8)
    // without reading anything.
    void reset(int root_bits);

    // Decodes data sub-blocks from `in` (positioned at the first length byte)
    // into `sink` until the end code and the terminator have been read or an
    // error ends it. The status is complete, oversized, invalid_code,
    // unknown_code, or data_ended; failed, reading nothing, for a root code
    // size outside 1 to 8. In stream mode the unfinished row is written when
    // the end code arrives.
    //
    // unknown_code: a code beyond the next one to be defined; the decoding
    // waits, with `in` and `sink` kept, for go_on() (taken as the next code
    // to be defined, as an OK to "6 GIF File Error" does) or cancel() (which
    // ends it as cancelled). Either returns the next report.
    DecodeReport decode(platform::File& in, RowSink& sink, int root_bits);
    DecodeReport go_on();
    DecodeReport cancel();

    // Unpacks a compressed file embedded in a card: `in` is at the first
    // data sub-block (root code size 8, no size byte); the bytes go to `out`
    // through a 512-byte row. `out` may be closed: the data is then read past
    // all the same.
    DecodeReport decode_stream(platform::File& in, platform::File& out);

    LzwTable& table() { return table_; }
    LzwShortcuts& shortcuts() { return shortcuts_; }

private:
    struct Pending;
    DecodeReport run(LzwDecoding& d, bool going);

    LzwTable table_;
    LzwShortcuts shortcuts_;   // kept between decodings: see lzw_shortcuts.h
    BlockBuffer block_{};
    std::array<std::uint8_t, RowSink::stream_row_bytes> stream_row_{};
    RowSink stream_sink_;
    bool quick_loop_ = true;
    std::unique_ptr<Pending> pending_;
};

} // namespace codecs
