#include "codecs/lzw_decoder.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>

#include "codecs/shared_tables.h"
#include "platform/message_box.h"

namespace codecs {

namespace {

static_assert(std::endian::native == std::endian::little, "codes and strings are handled as little-endian words");

std::uint32_t load32(const std::uint8_t* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void show_oversized()
{
    platform::message_box("Image larger than specified", "4 GIF file error", platform::box::ok);
}

// How the decoder holds its strings, beside the code table:
// - `short_string`: a string of up to 7 bytes, whole, with its length in the
//   top byte (0 for a longer string), so that it is written with one 8-byte
//   store (the bytes past its end are overwritten by what follows) and found
//   with one read. Such strings need no prefix, suffix or length entry.
// - for a string of 8 bytes and more, the code table's prefix, suffix and
//   length entries, and in `where` the offset in the picture buffer where the
//   string already stands in one row, so that it is copied instead of walked.
//   A walk follows the prefixes down to the first string held whole.
// One instance for the program, like the code table.
struct Shortcuts {
    static constexpr std::uint32_t nowhere = 0xFFFFFFFF;
    static constexpr unsigned short_max = 7;
    std::uint64_t short_string[LzwTable::entries];
    std::uint32_t where[LzwTable::entries];
};

constexpr std::uint64_t string_bytes = 0x00FFFFFFFFFFFFFF;

// The short form of the string of `p` followed by byte `c`, `pn` being the
// length of p's string.
std::uint64_t extend(std::uint64_t p_short, unsigned pn, unsigned c)
{
    if (pn >= Shortcuts::short_max) return 0;
    return (p_short & string_bytes) | static_cast<std::uint64_t>(c) << (8 * pn) |
           static_cast<std::uint64_t>(pn + 1) << 56;
}

Shortcuts& shortcuts()
{
    static const std::unique_ptr<Shortcuts> s = std::make_unique<Shortcuts>();
    return *s;
}

// Copies n bytes forwards from an earlier place in the same picture; the
// source may run into the destination (a string that repeats its own start),
// and then each byte is copied after the one it repeats has been written.
void copy_forward(std::uint8_t* dst, const std::uint8_t* src, std::size_t n)
{
    if (src + n <= dst || dst + n <= src) {
        std::memcpy(dst, src, n);
        return;
    }
    if (dst - src >= 8) {
        while (n >= 8) {
            std::memcpy(dst, src, 8);
            dst += 8;
            src += 8;
            n -= 8;
        }
    }
    while (n-- > 0) *dst++ = *src++;
}

} // namespace

LzwDecoder::LzwDecoder() : table_(&shared_tables().lzw), block_(&shared_tables().block) {}

LzwDecoder::LzwDecoder(LzwTable& table, BlockBuffer& block) : table_(&table), block_(&block) {}

void LzwDecoder::reset(int root_bits)
{
    table_->reset(root_bits);
}

namespace {

// The rare paths live out of line and take and give values, so that none of
// the hot loop's variables has its address taken: byte stores into the
// picture could otherwise alias them and force reloads at every pixel.

[[gnu::noinline]] void report_invalid_prefix(unsigned p, unsigned last, unsigned limit, std::uint32_t bitpos)
{
    char text[96];
    std::snprintf(text, sizeof text, "pfx=%u, top=%u, max=%u, nxbit=%u, nxbyte=%u", p, last, limit,
                  static_cast<unsigned>(bitpos), static_cast<unsigned>(bitpos >> 3));
    platform::message_box(text, "Invalid code in GIF file", platform::box::ok);
}

[[gnu::noinline]] bool ask_about_code(unsigned code, unsigned last)
{
    char text[80];
    std::snprintf(text, sizeof text, "code=%u, top=%u, don't know what to do", code, last);
    return platform::message_box(text, "6 GIF File Error", platform::box::ok_cancel) != platform::Answer::cancel;
}

[[gnu::noinline]] void report_unexpected_end(std::size_t rlen, unsigned len_byte)
{
    char text[64];
    std::snprintf(text, sizeof text, "rlen=%u, len=%u", static_cast<unsigned>(rlen), len_byte);
    platform::message_box(text, "unexpected end of block", platform::box::ok);
}

// Where the sink stands.
struct Place {
    std::uint8_t* pos;
    std::size_t row_left;
};

[[gnu::noinline]] Place next_row(RowSink& sink, std::uint8_t* pos)
{
    sink.set_place(pos, 0);
    sink.finish_row();
    return {sink.position(), sink.row_remaining()};
}

struct Emitted {
    Place place;
    unsigned first;
    bool whole;       // in one row, and the row goes on after it
    bool oversized;   // the picture had no room left
};

// Writes a string that does not take the short ways: assembled back to
// front in the scratch area (the table's prefixes and suffixes down to the
// first string short enough to be held whole), then copied row by row.
[[gnu::noinline]] Emitted emit_walked(LzwTable& t, const Shortcuts& fast, RowSink& sink, unsigned k, Place at)
{
    std::uint64_t v = fast.short_string[k];
    const unsigned n = v ? static_cast<unsigned>(v >> 56) : t.length[k];
    std::uint8_t* s = t.scratch.data();
    unsigned c = k;
    unsigned i = n;
    while (fast.short_string[c] == 0 && i > 0) {
        s[--i] = static_cast<std::uint8_t>(t.suffix[c]);
        c = t.prefix[c];
    }
    v = fast.short_string[c];
    for (unsigned j = 0; j < i; ++j) s[j] = static_cast<std::uint8_t>(v >> (8 * j));
    Emitted e{at, s[0], n < at.row_left, false};
    unsigned done = 0;
    while (done < n) {
        if (e.place.row_left == 0) {   // the picture is full
            show_oversized();
            e.oversized = true;
            break;
        }
        const unsigned chunk = n - done < e.place.row_left ? n - done : static_cast<unsigned>(e.place.row_left);
        std::memcpy(e.place.pos, s + done, chunk);
        done += chunk;
        e.place.pos += chunk;
        e.place.row_left -= chunk;
        if (e.place.row_left == 0) e.place = next_row(sink, e.place.pos);
    }
    return e;
}

} // namespace

DecodeStatus LzwDecoder::decode(platform::File& in, RowSink& sink, int root_bits)
{
    if (root_bits < 1 || root_bits > 8) return DecodeStatus::failed;   // the reader reports these

    LzwTable& t = *table_;
    Shortcuts& fast = shortcuts();
    std::uint8_t* const buf = block_->data();
    // Members of the two tables are reached from their two base addresses,
    // which leaves registers for the loop's own state.
    auto& prefix = t.prefix;
    auto& suffix = t.suffix;
    auto& length = t.length;
    auto& short_string = fast.short_string;
    auto& where = fast.where;
    // A stream reuses its one row buffer, so earlier strings do not stay put.
    const bool output_stays = !sink.is_stream();
    std::uint8_t* const base = sink.base();

    const unsigned clear = 1u << root_bits;
    const unsigned end = clear + 1;
    unsigned last = 0, limit = 0, width = 0, mask = 0, prev = 0, prev_first = 0;
    std::uint8_t* prev_start = nullptr;   // where the previous string was written
    bool prev_whole = false;              // ... in one row, with the row going on after it
    std::uint64_t prev_short = 0;         // the short form of the previous string (0: long)

    std::uint32_t bitpos = 16;
    bool end_seen = false;
    bool terminator_seen = false;
    bool oversized = false;
    unsigned L = 0;          // bytes of the sub-block in the buffer
    unsigned len_byte = 0;   // the last length byte read
    std::size_t rlen = 0;    // bytes returned by the last read
    DecodeStatus status = DecodeStatus::complete;

    std::uint8_t* pos = sink.position();
    std::size_t row_left = sink.row_remaining();

#define VORLIN_RESET_TABLE()                                                 \
    do {                                                                     \
        t.reset(root_bits);                                                  \
        for (unsigned c_ = 0; c_ < clear; ++c_)                              \
            short_string[c_] = c_ | std::uint64_t{1} << 56;                  \
        last = end;                                                          \
        limit = 2 * clear - 1;                                               \
        width = static_cast<unsigned>(root_bits) + 1;                        \
        mask = (1u << width) - 1;                                            \
        prev = clear;                                                        \
        prev_first = clear;                                                  \
        prev_whole = false;                                                  \
    } while (0)

    VORLIN_RESET_TABLE();

    for (;;) {
        // Next data sub-block.
        std::uint8_t lb = 0;
        rlen = in.read(&lb, 1);
        if (rlen == 0) {
            report_unexpected_end(rlen, len_byte);
            status = DecodeStatus::data_ended;
            break;
        }
        len_byte = lb;
        if (lb == 0) {
            terminator_seen = true;
            if (end_seen) break;
            L = 0;
            // Past the data the code stream reads as zero bits.
            std::memset(buf + 2, 0, 4);
        } else {
            rlen = in.read(buf + 2, lb);
            if (rlen == 0) {
                report_unexpected_end(rlen, len_byte);
                status = DecodeStatus::data_ended;
                break;
            }
            L = static_cast<unsigned>(rlen);
        }
        if (end_seen) continue;

        // Codes of this sub-block. `stop` leaves both loops with `status`.
        bool stop = false;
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
                if (b >= L + 2) {
                    report_unexpected_end(rlen, len_byte);
                    status = DecodeStatus::data_ended;
                    stop = true;
                    break;
                }
            }
            unsigned code = (load32(buf + b) >> (bitpos & 7)) & mask;
            bitpos += width;

            bool defined = code <= last && code - clear >= 2u;   // a root or a string of the table
            if (!defined) {
                if (code == clear) {
                    VORLIN_RESET_TABLE();
                    continue;
                }
                if (code == end) {
                    end_seen = true;
                    if (output_stays && row_left > 0) std::memset(pos, 0, row_left < 15 ? row_left : 15);
                    sink.set_place(pos, row_left);
                    sink.flush();
                    pos = sink.position();
                    row_left = sink.row_remaining();
                    if (terminator_seen) stop = true;
                    break;
                }
                // A code not yet in the table: the previous string plus its own
                // first byte, which is what the encoder defines next.
                if (code > last + 1 && !ask_about_code(code, last)) {
                    status = DecodeStatus::cancelled;
                    stop = true;
                    break;
                }
            }

            // The entry to add: after the string for a defined code, before it
            // for one not yet defined.
            unsigned emit_code = code;
            if (!defined) {
                if (prev != clear && last < LzwTable::max_code) {
                    if (prev > last) {
                        report_invalid_prefix(prev, last, limit, bitpos);
                        status = DecodeStatus::invalid_code;
                        stop = true;
                        break;
                    }
                    ++last;
                    const unsigned n = prev_short ? static_cast<unsigned>(prev_short >> 56) : length[prev];
                    short_string[last] = extend(prev_short, n, prev_first);
                    if (n >= Shortcuts::short_max) {
                        prefix[last] = static_cast<std::uint16_t>(prev);
                        suffix[last] = static_cast<std::uint16_t>(prev_first);
                        length[last] = static_cast<std::uint16_t>(n + 1);
                        where[last] = prev_whole && output_stays ? static_cast<std::uint32_t>(prev_start - base)
                                                                 : Shortcuts::nowhere;
                    }
                    if (last == limit && limit < 2048) {
                        ++width;
                        limit = 2 * limit + 1;
                        mask = (1u << width) - 1;
                    }
                    emit_code = last;
                } else {
                    // Right after a clear nothing is added and the code names no
                    // string: nothing is written, and the next code reports it.
                    prev = code;
                    prev_whole = false;
                    prev_short = 0;
                    continue;
                }
            }

            // Write the string.
            std::uint8_t* const start = pos;
            const std::uint64_t v = short_string[emit_code];
            unsigned n = static_cast<unsigned>(v >> 56);
            unsigned first;
            bool whole;
            if (n != 0 && row_left >= 8) {
                std::memcpy(pos, &v, 8);
                first = static_cast<unsigned>(v & 0xFF);
                pos += n;
                row_left -= n;
                whole = row_left != 0;
                if (!whole) {
                    const Place p = next_row(sink, pos);
                    pos = p.pos;
                    row_left = p.row_left;
                }
            } else if (n == 0 && (n = length[emit_code]) <= row_left && where[emit_code] != Shortcuts::nowhere) {
                const std::uint8_t* src = base + where[emit_code];
                if (n <= 16 && row_left >= 16 && (pos > src ? pos - src : src - pos) >= 16) {
                    // Two 8-byte moves; what lands past the string is overwritten later.
                    std::uint64_t w0, w1;
                    std::memcpy(&w0, src, 8);
                    std::memcpy(&w1, src + 8, 8);
                    std::memcpy(pos, &w0, 8);
                    std::memcpy(pos + 8, &w1, 8);
                } else {
                    copy_forward(pos, src, n);
                }
                first = *start;
                pos += n;
                row_left -= n;
                whole = row_left != 0;
                if (!whole) {
                    const Place p = next_row(sink, pos);
                    pos = p.pos;
                    row_left = p.row_left;
                }
            } else {
                const Emitted e = emit_walked(t, fast, sink, emit_code, {pos, row_left});
                pos = e.place.pos;
                row_left = e.place.row_left;
                first = e.first;
                whole = e.whole;
                if (e.oversized) {
                    oversized = true;
                    break;
                }
            }

            if (defined && prev != clear && last < LzwTable::max_code) {
                if (prev > last) {
                    report_invalid_prefix(prev, last, limit, bitpos);
                    status = DecodeStatus::invalid_code;
                    stop = true;
                    break;
                }
                ++last;
                const unsigned pn = prev_short ? static_cast<unsigned>(prev_short >> 56) : length[prev];
                short_string[last] = extend(prev_short, pn, first);
                if (pn >= Shortcuts::short_max) {
                    prefix[last] = static_cast<std::uint16_t>(prev);
                    suffix[last] = static_cast<std::uint16_t>(first);
                    length[last] = static_cast<std::uint16_t>(pn + 1);
                    // The new string is the previous one and the byte after it.
                    where[last] = prev_whole && output_stays ? static_cast<std::uint32_t>(prev_start - base)
                                                             : Shortcuts::nowhere;
                }
                if (last == limit && limit < 2048) {
                    ++width;
                    limit = 2 * limit + 1;
                    mask = (1u << width) - 1;
                }
            }
            prev = code;
            prev_first = first;
            prev_start = start;
            prev_whole = whole;
            prev_short = v;
        }
        if (stop) break;
        if (oversized) end_seen = true;
        if (end_seen && terminator_seen) break;
    }
#undef VORLIN_RESET_TABLE

    // The bytes a wide store left past the last string go.
    if (output_stays && row_left > 0) std::memset(pos, 0, row_left < 15 ? row_left : 15);
    sink.set_place(pos, row_left);
    if (status == DecodeStatus::complete && oversized) status = DecodeStatus::oversized;
    return status;
}

DecodeStatus lzw_decode_stream(platform::File& in, platform::File& out)
{
    SharedTables& t = shared_tables();
    RowSink sink = RowSink::stream(t.stream_row.data(), out);
    LzwDecoder decoder(t.lzw, t.block);
    return decoder.decode(in, sink, 8);
}

} // namespace codecs
