#pragma once
// The GIF variant of LZW decoding: codes packed least significant bit first,
// read one data sub-block at a time into the 258-byte block buffer (two
// carried bytes in front), strings assembled from the length table without
// a stack, and the messages of a broken code stream.
//
// Messages (boxes are not shown while platform::QuietBoxes is active):
//   "Image larger than specified" / "4 GIF file error"        (the picture is full)
//   "pfx=%d, top=%d, max=%d, nxbit=%d, nxbyte=%d" / "Invalid code in GIF file"
//   "code=%d, top=%d, don't know what to do" / "6 GIF File Error", OK and Cancel
//   "rlen=%d, len=%d" / "unexpected end of block"

#include <array>
#include <cstdint>

#include "codecs/gif_reader.h"
#include "codecs/lzw_shortcuts.h"
#include "codecs/lzw_table.h"
#include "codecs/row_sink.h"
#include "platform/file.h"

namespace codecs {

class LzwDecoder {
public:
    using BlockBuffer = std::array<std::uint8_t, 258>;

    // Works on the program-wide code table, block buffer and short strings
    // unless given others.
    LzwDecoder();
    LzwDecoder(LzwTable& table, BlockBuffer& block, LzwShortcuts& shortcuts);

    // Off: every code goes through the one general step instead of runs of
    // ordinary codes through the quick loop. Both decode alike; the general
    // step alone is slower and serves to check the quick loop against.
    void set_quick_loop(bool on) { quick_loop_ = on; }

    // Initialises the code table for root code size `root_bits` (1 to 8)
    // without reading anything.
    void reset(int root_bits);

    // Decodes data sub-blocks from `in` (positioned at the first length byte)
    // into `sink` until the end code and the terminator have been read or an
    // error ends it. Returns complete, oversized, invalid_code, cancelled or
    // data_ended; failed, reading nothing, for a root code size outside 1 to
    // 8. In stream mode the unfinished row is written when the end code arrives.
    DecodeStatus decode(platform::File& in, RowSink& sink, int root_bits);

private:
    LzwTable* table_;
    BlockBuffer* block_;
    LzwShortcuts* shortcuts_;
    bool quick_loop_ = true;
};

// Unpacks a compressed file embedded in a card: `in` is at the first data
// sub-block (root code size 8, no size byte); the bytes go to `out` through
// the program-wide 512-byte row buffer. `out` may be closed: the data is then
// read past all the same.
DecodeStatus lzw_decode_stream(platform::File& in, platform::File& out);

} // namespace codecs
