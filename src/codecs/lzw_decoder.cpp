#include "codecs/lzw_decoder.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "codecs/shared_tables.h"
#include "platform/message_box.h"

namespace codecs {

namespace {

std::uint32_t load32(const std::uint8_t* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;   // the program runs on little-endian machines only
}
static_assert(std::endian::native == std::endian::little, "codes are read as little-endian words");

void show_oversized()
{
    platform::message_box("Image larger than specified", "4 GIF file error", platform::box::ok);
}

} // namespace

LzwDecoder::LzwDecoder() : table_(&shared_tables().lzw), block_(&shared_tables().block) {}

LzwDecoder::LzwDecoder(LzwTable& table, BlockBuffer& block) : table_(&table), block_(&block) {}

void LzwDecoder::reset(int root_bits)
{
    table_->reset(root_bits);
}

// The decoder keeps its whole state in locals so the compiler can hold it in
// registers; the sink's position is written back only when a row ends.
DecodeStatus LzwDecoder::decode(platform::File& in, RowSink& sink, int root_bits)
{
    LzwTable& t = *table_;
    std::uint8_t* const buf = block_->data();
    std::uint16_t* const prefix = t.prefix.data();
    std::uint16_t* const suffix = t.suffix.data();
    std::uint16_t* const length = t.length.data();

    const unsigned clear = 1u << root_bits;
    const unsigned end = clear + 1;
    unsigned last, limit, width, mask, prev, prev_first;
    auto reset_table = [&] {
        t.reset(root_bits);
        last = end;
        limit = 2 * clear - 1;
        width = static_cast<unsigned>(root_bits) + 1;
        mask = (1u << width) - 1;
        prev = clear;
        prev_first = clear;
    };
    reset_table();

    std::uint32_t bitpos = 16;
    bool end_seen = false;
    bool terminator_seen = false;
    bool oversized = false;
    unsigned L = 0;          // length of the sub-block in the buffer (bytes really there)
    unsigned len_byte = 0;   // the last length byte read
    std::size_t rlen = 0;    // bytes returned by the last read

    std::uint8_t* pos = sink.pos_;
    std::size_t row_left = sink.row_left_;
    auto row_done = [&] {
        sink.pos_ = pos;
        sink.row_left_ = 0;
        sink.next_row();
        pos = sink.pos_;
        row_left = sink.row_left_;
    };
    auto sync_sink = [&] {
        sink.pos_ = pos;
        sink.row_left_ = row_left;
    };

    // Adds (p, c) to the table. False when p names no string: decoding ends.
    auto add = [&](unsigned p, unsigned c) -> bool {
        if (p == clear || last >= LzwTable::max_code) return true;
        if (p > last) {
            char text[96];
            std::snprintf(text, sizeof text, "pfx=%u, top=%u, max=%u, nxbit=%u, nxbyte=%u", p, last, limit,
                          static_cast<unsigned>(bitpos), static_cast<unsigned>(bitpos >> 3));
            platform::message_box(text, "Invalid code in GIF file", platform::box::ok);
            return false;
        }
        ++last;
        prefix[last] = static_cast<std::uint16_t>(p);
        suffix[last] = static_cast<std::uint16_t>(c);
        length[last] = static_cast<std::uint16_t>(length[p] + 1);
        if (last == limit && limit < 2048) {
            ++width;
            limit = 2 * limit + 1;
            mask = (1u << width) - 1;
        }
        return true;
    };

    // Emits the string of code k (k <= last) and returns its first byte.
    // Sets `oversized` when the picture had no room left.
    auto emit = [&](unsigned k) -> unsigned {
        const unsigned n = length[k];
        if (n <= row_left) {
            // The whole string fits the row: write it back to front in place.
            std::uint8_t* p = pos + n;
            unsigned c = k;
            while (p != pos) {
                *--p = static_cast<std::uint8_t>(suffix[c]);
                c = prefix[c];
            }
            const unsigned first = *pos;
            pos += n;
            row_left -= n;
            if (row_left == 0) row_done();
            return first;
        }
        // Assemble in the scratch area, then copy row by row.
        std::uint8_t* s = t.scratch.data();
        unsigned c = k;
        for (unsigned i = n; i-- > 0;) {
            s[i] = static_cast<std::uint8_t>(suffix[c]);
            c = prefix[c];
        }
        unsigned done = 0;
        while (done < n) {
            if (row_left == 0) {   // the picture is full
                show_oversized();
                oversized = true;
                break;
            }
            const unsigned chunk = n - done < row_left ? n - done : static_cast<unsigned>(row_left);
            std::memcpy(pos, s + done, chunk);
            done += chunk;
            pos += chunk;
            row_left -= chunk;
            if (row_left == 0) row_done();
        }
        return s[0];
    };

    auto unexpected_end = [&] {
        char text[64];
        std::snprintf(text, sizeof text, "rlen=%u, len=%u", static_cast<unsigned>(rlen), len_byte);
        platform::message_box(text, "unexpected end of block", platform::box::ok);
        sync_sink();
        return DecodeStatus::data_ended;
    };
    auto finished = [&] {
        sync_sink();
        return oversized ? DecodeStatus::oversized : DecodeStatus::complete;
    };

    for (;;) {
        // Next data sub-block.
        std::uint8_t lb = 0;
        rlen = in.read(&lb, 1);
        if (rlen == 0) return unexpected_end();
        len_byte = lb;
        if (lb == 0) {
            terminator_seen = true;
            if (end_seen) return finished();
            L = 0;
            // Past the data the code stream reads as zero bits.
            std::memset(buf + 2, 0, 4);
        } else {
            rlen = in.read(buf + 2, lb);
            if (rlen == 0) return unexpected_end();
            L = static_cast<unsigned>(rlen);
        }
        if (end_seen) continue;

        // Codes of this sub-block.
        for (;;) {
            const unsigned b = bitpos >> 3;
            if (b >= L) {
                if (!terminator_seen) {
                    // Carry the last two bytes in front of the next sub-block.
                    buf[0] = buf[L];
                    buf[1] = buf[L + 1];
                    bitpos = (b - L) * 8 + (bitpos & 7);
                    break;
                }
                if (b >= L + 2) return unexpected_end();
            }
            const unsigned code = (load32(buf + b) >> (bitpos & 7)) & mask;
            bitpos += width;

            if (code < clear) {
                // A root code: one byte.
                if (row_left != 0) {
                    *pos++ = static_cast<std::uint8_t>(code);
                    if (--row_left == 0) row_done();
                } else {
                    show_oversized();
                    oversized = true;
                }
                if (oversized) break;
                if (!add(prev, code)) { sync_sink(); return DecodeStatus::invalid_code; }
                prev = prev_first = code;
            } else if (code <= last && code > end) {
                const unsigned first = emit(code);
                if (oversized) break;
                if (!add(prev, first)) { sync_sink(); return DecodeStatus::invalid_code; }
                prev = code;
                prev_first = first;
            } else if (code == clear) {
                reset_table();
            } else if (code == end) {
                end_seen = true;
                sync_sink();
                sink.flush();
                pos = sink.pos_;
                row_left = sink.row_left_;
                if (terminator_seen) return finished();
                break;
            } else {
                // A code not yet in the table: the previous string plus its own
                // first byte, which is what the encoder defines next.
                if (code > last + 1) {
                    char text[80];
                    std::snprintf(text, sizeof text, "code=%u, top=%u, don't know what to do", code, last);
                    if (platform::message_box(text, "6 GIF File Error", platform::box::ok_cancel) ==
                        platform::Answer::cancel) {
                        sync_sink();
                        return DecodeStatus::cancelled;
                    }
                }
                const unsigned before = last;
                if (!add(prev, prev_first)) { sync_sink(); return DecodeStatus::invalid_code; }
                // Right after a clear nothing is added and the code names no
                // string: nothing is emitted, and the next code reports it.
                if (last != before) {
                    prev_first = emit(last);
                    if (oversized) break;
                }
                prev = code;
            }
        }
        if (oversized) end_seen = true;
        if (end_seen && terminator_seen) return finished();
    }
}

DecodeStatus lzw_decode_stream(platform::File& in, platform::File& out)
{
    SharedTables& t = shared_tables();
    RowSink sink = RowSink::stream(t.stream_row.data(), out);
    LzwDecoder decoder(t.lzw, t.block);
    const DecodeStatus s = decoder.decode(in, sink, 8);
    return s;
}

} // namespace codecs
