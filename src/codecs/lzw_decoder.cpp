#include "codecs/lzw_decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>

namespace codecs {

namespace {

static_assert(std::endian::native == std::endian::little, "codes and strings are handled as little-endian words");

std::uint32_t load32(const std::uint8_t* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

using Shortcuts = LzwShortcuts;   // how the decoder holds its strings: see lzw_shortcuts.h

constexpr std::uint64_t string_bytes = 0x00FFFFFFFFFFFFFF;
constexpr std::uint64_t one_byte_longer = std::uint64_t{1} << 56;

// The length of a string held in short form (0 for a code without one).
constexpr unsigned short_length(std::uint64_t short_form) { return static_cast<unsigned>(short_form >> 56); }

// The short form of the string of `p` followed by byte `c`, `pn` being the
// length of p's string.
std::uint64_t extend(std::uint64_t p_short, unsigned pn, unsigned c)
{
    if (pn >= Shortcuts::short_max) return 0;
    return (p_short & string_bytes) | static_cast<std::uint64_t>(c) << (8 * pn) |
           static_cast<std::uint64_t>(pn + 1) << 56;
}

// A root or a string of the table, as opposed to the clear and end codes
// and codes not yet defined. Codes below `clear` are roots, and the unsigned
// difference wraps them past 2 too.
constexpr bool is_root_or_entry(unsigned code, unsigned clear, unsigned last)
{
    return code <= last && code - clear >= 2u;
}

// A code the table defined after the end code: end < code <= last, in one
// unsigned test (codes at or below the end code wrap to large values).
constexpr bool is_table_entry(unsigned code, unsigned end, unsigned last) { return code - (end + 1) < last - end; }

// Whether the entry made from a previous string with this short form is a
// long one (8 bytes and more): the previous string has 7 bytes, or none
// (0, a long string or right after a clear). 0 wraps to the largest value.
constexpr bool next_entry_is_long(std::uint64_t prev_short)
{
    constexpr std::uint64_t seven_bytes = std::uint64_t{Shortcuts::short_max} << 56;
    return prev_short - 1 >= seven_bytes - 1;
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

// Copies a string that already stands in the picture to `pos`. Short strings
// far enough from their copy move as two 8-byte words when the row has room;
// what lands past the string is overwritten by the strings that follow.
inline void copy_standing_string(std::uint8_t* pos, const std::uint8_t* src, std::size_t n, std::size_t row_left)
{
    if (n <= 16 && row_left >= 16 && (pos > src ? pos - src : src - pos) >= 16) {
        std::uint64_t w0, w1;
        std::memcpy(&w0, src, 8);
        std::memcpy(&w1, src + 8, 8);
        std::memcpy(pos, &w0, 8);
        std::memcpy(pos + 8, &w1, 8);
    } else {
        copy_forward(pos, src, n);
    }
}

// Where the sink stands.
struct Place {
    std::uint8_t* pos;
    std::size_t row_left;
};

Place next_row(RowSink& sink, std::uint8_t* pos)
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
    const unsigned n = v ? short_length(v) : t.length[k];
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

// Writes the string of code k (a root or an entry of the table) at `at`.
Emitted emit(LzwTable& t, const Shortcuts& fast, RowSink& sink, unsigned k, Place at)
{
    const std::uint64_t v = fast.short_string[k];
    unsigned n = short_length(v);
    Emitted e{at, 0, false, false};
    if (n != 0 && at.row_left >= 8) {
        std::memcpy(at.pos, &v, 8);
        e.first = static_cast<unsigned>(v & 0xFF);
    } else if (n == 0 && (n = t.length[k]) <= at.row_left && fast.where[k] != Shortcuts::nowhere) {
        const std::uint8_t* src = sink.base() + fast.where[k];
        std::uint8_t* pos = at.pos;
        copy_standing_string(pos, src, n, at.row_left);
        e.first = *pos;
    } else {
        return emit_walked(t, fast, sink, k, at);
    }
    e.place.pos += n;
    e.place.row_left -= n;
    e.whole = e.place.row_left != 0;
    if (!e.whole) e.place = next_row(sink, e.place.pos);
    return e;
}

} // namespace

// Everything one decoding holds between codes.
struct LzwDecoding {
    LzwTable& t;
    Shortcuts& fast;
    std::uint8_t* buf;   // the block buffer
    platform::File& in;
    RowSink& sink;
    int root_bits;
    unsigned clear, end;
    bool output_stays;   // a stream reuses its one row, so earlier strings do not stay put
    bool quick_loop;     // runs of ordinary codes go through quick_codes

    // The code stream.
    std::uint32_t bitpos = 16;
    unsigned L = 0;              // bytes of the sub-block in the buffer
    unsigned len_byte = 0;       // the last length byte read
    std::size_t rlen = 0;        // bytes returned by the last read
    bool terminator_seen = false;
    bool need_block = true;      // the codes of the buffer are used up
    bool roots_set = false;      // the first reset of this decoding is done

    // The table.
    unsigned last = 0, limit = 0, width = 0, mask = 0;
    unsigned prev = 0, prev_first = 0;
    std::uint64_t prev_short = 0;        // the previous string's short form; 0 if long, or after a clear
    std::uint8_t* prev_start = nullptr;  // where the previous string was written
    bool prev_whole = false;             // ... in one row, with the row going on after it

    // The sink.
    std::uint8_t* pos = nullptr;
    std::size_t row_left = 0;

    bool oversized = false;
    DecodeReport report;   // its status says how the decoding ended
};

namespace {

using Decoding = LzwDecoding;

void set_data_ended(Decoding& d)
{
    d.report.status = DecodeStatus::data_ended;
    d.report.bytes_read = d.rlen;
    d.report.length_byte = d.len_byte;
}

void set_invalid_prefix(Decoding& d)
{
    d.report.status = DecodeStatus::invalid_code;
    d.report.code = d.prev;
    d.report.last = d.last;
    d.report.limit = d.limit;
    d.report.bit_position = d.bitpos;
}

void reset_table(Decoding& d)
{
    std::uint64_t* ss = d.fast.short_string.data();
    if (!d.roots_set) {
        // The table may have served anyone since the last decoding.
        d.t.reset(d.root_bits);
        // Every short form above the roots goes, up to the highest one set.
        const unsigned top = std::max(d.fast.top, d.end);
        std::memset(ss + d.clear, 0, (top - d.clear + 1) * sizeof *ss);
        for (unsigned c = 0; c < d.clear; ++c) ss[c] = c | one_byte_longer;
        d.roots_set = true;
    } else if (d.last > d.end) {
        // Nothing in a decoding writes below the first free code, so the
        // roots stand as they were set; only the entries made since go.
        std::memset(ss + d.end + 1, 0, (d.last - d.end) * sizeof *ss);
    }
    d.fast.top = d.end;
    d.last = d.end;
    d.limit = 2 * d.clear - 1;
    d.width = static_cast<unsigned>(d.root_bits) + 1;
    d.mask = (1u << d.width) - 1;
    d.prev = d.clear;
    d.prev_first = d.clear;
    d.prev_short = 0;
    d.prev_whole = false;
}

// Reads the next data sub-block into the buffer. False, with the status set,
// when the data ran out.
bool read_block(Decoding& d)
{
    const std::optional<std::uint8_t> length_byte = d.in.read_byte();
    d.rlen = length_byte ? 1 : 0;
    if (!length_byte) {
        set_data_ended(d);
        return false;
    }
    const unsigned lb = *length_byte;
    d.len_byte = lb;
    if (lb == 0) {
        d.terminator_seen = true;
        d.L = 0;
        // Past the data the code stream reads as zero bits.
        std::memset(d.buf + 2, 0, 4);
        return true;
    }
    d.rlen = d.in.read(d.buf + 2, lb);
    if (d.rlen == 0) {
        set_data_ended(d);
        return false;
    }
    d.L = static_cast<unsigned>(d.rlen);
    return true;
}

// After the end code or a full picture: the sub-blocks up to the terminator
// are read and ignored.
void skip_to_terminator(Decoding& d)
{
    while (!d.terminator_seen && read_block(d)) {
    }
}

void add_entry(Decoding& d, unsigned first)
{
    ++d.last;
    const unsigned pn = d.prev_short ? short_length(d.prev_short) : d.t.length[d.prev];
    d.fast.short_string[d.last] = extend(d.prev_short, pn, first);
    if (pn >= Shortcuts::short_max) {
        d.t.prefix[d.last] = static_cast<std::uint16_t>(d.prev);
        d.t.suffix[d.last] = static_cast<std::uint16_t>(first);
        d.t.length[d.last] = static_cast<std::uint16_t>(pn + 1);
        // The new string is the previous one and the byte after it.
        d.fast.where[d.last] = d.prev_whole && d.output_stays
                                   ? static_cast<std::uint32_t>(d.prev_start - d.sink.base())
                                   : Shortcuts::nowhere;
    }
    if (d.last == d.limit && d.limit < 2048) {
        ++d.width;
        d.limit = 2 * d.limit + 1;
        d.mask = (1u << d.width) - 1;
    }
}

[[gnu::always_inline]] inline bool take_code(Decoding& d, unsigned code, bool answered);

// Takes one code the quick loop left: whatever needs a sub-block read, a
// clear or end code, a code not yet in the table, a long string, the end of
// a row, the table's growth. False when decoding ends.
[[gnu::noinline]] bool slow_step(Decoding& d)
{
    for (;;) {
        if (d.need_block) {
            if (!read_block(d)) return false;
            d.need_block = false;
        }
        const unsigned b = d.bitpos >> 3;
        if (b < d.L) break;
        if (!d.terminator_seen) {
            // Carry the last two bytes in front of the next sub-block.
            d.buf[0] = d.buf[d.L];
            d.buf[1] = d.buf[d.L + 1];
            d.bitpos = (b - d.L) * 8 + (d.bitpos & 7);
            d.need_block = true;
            continue;
        }
        if (b >= d.L + 2) {
            set_data_ended(d);
            return false;
        }
        break;
    }
    const unsigned code = (load32(d.buf + (d.bitpos >> 3)) >> (d.bitpos & 7)) & d.mask;
    d.bitpos += d.width;
    return take_code(d, code, false);
}

// Takes one code read from the stream. A code beyond the next one to be
// defined stops the decoding with unknown_code unless `answered` (an OK to
// the question it raised): it is then taken as the next one.
[[gnu::always_inline]] inline bool take_code(Decoding& d, unsigned code, bool answered)
{
    const bool defined = is_root_or_entry(code, d.clear, d.last);
    unsigned emit_code = code;
    if (!defined) {
        if (code == d.clear) {
            reset_table(d);
            return true;
        }
        if (code == d.end) {
            if (d.output_stays && d.row_left > 0) std::memset(d.pos, 0, std::min<std::size_t>(d.row_left, 15));
            d.sink.set_place(d.pos, d.row_left);
            d.sink.flush();
            d.pos = d.sink.position();
            d.row_left = d.sink.row_remaining();
            skip_to_terminator(d);
            return false;
        }
        // A code not yet in the table: the previous string plus its own
        // first byte, which is what the encoder defines next.
        if (code > d.last + 1 && !answered) {
            d.report.status = DecodeStatus::unknown_code;
            d.report.code = code;
            d.report.last = d.last;
            return false;
        }
        if (d.prev == d.clear || d.last >= LzwTable::max_code) {
            // Right after a clear nothing is added and the code names no
            // string: nothing is written, and the next code reports it.
            d.prev = code;
            d.prev_whole = false;
            d.prev_short = 0;
            return true;
        }
        // The entry to add comes before the string for a code not yet defined.
        if (d.prev > d.last) {
            set_invalid_prefix(d);
            return false;
        }
        add_entry(d, d.prev_first);
        emit_code = d.last;
    }

    std::uint8_t* const start = d.pos;
    const std::uint64_t v = d.fast.short_string[emit_code];
    const Emitted e = emit(d.t, d.fast, d.sink, emit_code, {d.pos, d.row_left});
    d.pos = e.place.pos;
    d.row_left = e.place.row_left;
    if (e.oversized) {
        d.oversized = true;
        skip_to_terminator(d);
        return false;
    }

    // ... and after it for a defined code.
    if (defined && d.prev != d.clear && d.last < LzwTable::max_code) {
        if (d.prev > d.last) {
            set_invalid_prefix(d);
            return false;
        }
        add_entry(d, e.first);
    }
    d.prev = code;
    d.prev_first = e.first;
    d.prev_start = start;
    d.prev_whole = e.whole;
    d.prev_short = v;
    return true;
}

// Decodes codes while nothing unusual comes: each code names a string of the
// table that is held whole or already stands in one row of the picture, the
// row has room for it and for an 8-byte store, the new entry neither widens
// the codes nor fills the table, and the code lies wholly in the sub-block.
// The state lives in the loop's own members, copied in from the decoding and
// back, so that stores into the picture force no reloads. Stops before the
// first code that needs more; slow_step takes that one.
class QuickLoop {
public:
    // False when the decoding's state keeps the loop out: the entry made
    // from a long previous string must record where that string stands, and
    // a code beyond the table that was let through names no prefix (the next
    // entry reports it).
    static bool can_start(const Decoding& d)
    {
        if (next_entry_is_long(d.prev_short) && !d.prev_whole) return false;
        if (d.prev > d.last) return false;
        return d.bitpos < d.L * 8 && d.row_left >= 8;
    }

    explicit QuickLoop(Decoding& d)
        : buf_(d.buf), ss_(d.fast.short_string.data()), where_(d.fast.where.data()), prefix_(d.t.prefix.data()),
          suffix_(d.t.suffix.data()), length_(d.t.length.data()), base_(d.sink.base()), width_(d.width),
          mask_(d.mask), end_(d.end), output_stays_(d.output_stays), row_end_(d.pos + d.row_left),
          stop_entry_(d.limit - 1), bitpos_(d.bitpos), last_(d.last), prev_(d.prev),
          prev_short_(d.prev_short ? d.prev_short : long_mark), prev_start_(d.prev_start), pos_(d.pos), stop_(d.last)
    {
        // Codes starting before the sub-block's end lie wholly in it.
        stop_block_ = last_ + (d.L * 8 - bitpos_ + width_ - 1) / width_;
    }

    void run()
    {
        while (!at_stop()) {
            const unsigned code = read_code();
            String s;
            if (!write_string(code, s)) break;
            bitpos_ += width_;
            add_entry(s.first);
            prev_ = code;
            prev_short_ = s.short_form;
            prev_start_ = pos_;
            pos_ += s.length;
        }
    }

    void store(Decoding& d) const
    {
        const bool wrote = pos_ != d.pos;
        d.bitpos = bitpos_;
        d.last = last_;
        d.prev = prev_;
        d.prev_short = prev_short_ != long_mark ? prev_short_ : 0;
        d.prev_start = prev_start_;
        if (wrote) {
            // Every string here stood whole in its row, with room after it.
            d.prev_first = *prev_start_;
            d.prev_whole = true;
        }
        d.pos = pos_;
        d.row_left = row_left();
    }

private:
    // A long string's short form while the loop runs, so that one test of
    // the shift tells a previous string of at most 6 bytes.
    static constexpr std::uint64_t long_mark = ~std::uint64_t{0};
    // The largest shift that still leaves a byte of the short form free.
    static constexpr unsigned last_short_shift = 8 * (Shortcuts::short_max - 1);

    // What one code wrote: its short form (long_mark for a long string), its
    // length and its first byte.
    struct String {
        std::uint64_t short_form;
        unsigned length;
        unsigned first;
    };

    std::size_t row_left() const { return static_cast<std::size_t>(row_end_ - pos_); }

    // Where the byte after the previous string goes in its short form: 8
    // times its length for a string of at most 6 bytes (the bytes past its
    // end are zero), more for 7 bytes and for long_mark.
    unsigned next_byte_shift() const { return static_cast<unsigned>(prev_short_ >> 53); }
    bool next_entry_is_short() const { return next_byte_shift() <= last_short_shift; }

    // The previous string with a byte after it, in short form.
    std::uint64_t previous_and(unsigned byte) const
    {
        return (prev_short_ + one_byte_longer) | static_cast<std::uint64_t>(byte) << next_byte_shift();
    }

    unsigned previous_length() const { return prev_short_ != long_mark ? Shortcuts::short_max : length_[prev_]; }

    // The last code before a stop for the row: every string takes at most 7
    // bytes and an 8-byte store needs 8, with `left` bytes of the row left.
    unsigned row_stop(unsigned after, std::size_t left) const
    {
        return after + static_cast<unsigned>((left - 1) / 7);
    }

    // One test a code: `last_` counts the codes, and stops short of the
    // entry that widens the codes, of the sub-block's end and of the row's
    // end. At the stop the row's part is worked out again, as strings
    // shorter than 7 bytes leave room for more.
    [[gnu::always_inline]] bool at_stop()
    {
        if (last_ < stop_) [[likely]] return false;
        stop_ = std::min({stop_entry_, stop_block_, row_stop(last_, row_left())});
        return last_ >= stop_;
    }

    [[gnu::always_inline]] unsigned read_code() const
    {
        return (load32(buf_ + (bitpos_ >> 3)) >> (bitpos_ & 7)) & mask_;
    }

    // Writes the string of `code` at pos_. False, with nothing written that
    // counts, when the code is left to the slow step.
    [[gnu::always_inline]] bool write_string(unsigned code, String& s)
    {
        const std::uint64_t v = ss_[code];
        if (v != 0) [[likely]] {
            write_short(v, s);
            return true;
        }
        if (code == last_ + 1) return write_next_entry(s);
        return write_long(code, s);
    }

    // A string held whole: one 8-byte store.
    [[gnu::always_inline]] void write_short(std::uint64_t v, String& s)
    {
        std::memcpy(pos_, &v, 8);
        s = {v, short_length(v), static_cast<unsigned>(v & 0xFF)};
    }

    // The entry about to be made: the previous string and its own first
    // byte, entered afterwards as for any code.
    bool write_next_entry(String& s)
    {
        if (next_entry_is_short()) {
            write_short(previous_and(prev_short_ & 0xFF), s);
            return true;
        }
        // The previous string stands just before, whole.
        const unsigned n = previous_length() + 1;
        if (!output_stays_ || n >= row_left()) return false;
        s = {long_mark, n, *prev_start_};
        copy_forward(pos_, prev_start_, n);
        stop_after_long(n);
        return true;
    }

    // A long string, copied from where it stands; anything else (clear,
    // end, a code beyond the next, a string standing nowhere) goes the slow
    // way.
    bool write_long(unsigned code, String& s)
    {
        if (!is_table_entry(code, end_, last_)) return false;
        const unsigned n = length_[code];
        const std::uint32_t w = where_[code];
        if (w == Shortcuts::nowhere || n >= row_left()) return false;
        const std::uint8_t* src = base_ + w;
        s = {long_mark, n, *src};
        copy_standing_string(pos_, src, n, row_left());
        stop_after_long(n);
        return true;
    }

    // A long string moves the row's stop nearer.
    void stop_after_long(unsigned n) { stop_ = std::min(stop_, row_stop(last_ + 1, row_left() - n)); }

    // Enters the previous string followed by `first`, the first byte of the
    // string just written.
    [[gnu::always_inline]] void add_entry(unsigned first)
    {
        ++last_;
        if (next_entry_is_short()) [[likely]] {
            ss_[last_] = previous_and(first);
            return;
        }
        // 8 bytes or more: the previous string stands whole at prev_start_.
        prefix_[last_] = static_cast<std::uint16_t>(prev_);
        suffix_[last_] = static_cast<std::uint16_t>(first);
        length_[last_] = static_cast<std::uint16_t>(previous_length() + 1);
        where_[last_] = output_stays_ ? static_cast<std::uint32_t>(prev_start_ - base_) : Shortcuts::nowhere;
    }

    // Fixed for the run.
    const std::uint8_t* const buf_;
    std::uint64_t* const ss_;
    std::uint32_t* const where_;
    std::uint16_t* const prefix_;
    std::uint16_t* const suffix_;
    std::uint16_t* const length_;
    std::uint8_t* const base_;
    const unsigned width_, mask_, end_;
    const bool output_stays_;
    std::uint8_t* const row_end_;
    const unsigned stop_entry_;
    unsigned stop_block_;

    // Moving.
    std::uint32_t bitpos_;
    unsigned last_, prev_;
    std::uint64_t prev_short_;
    std::uint8_t* prev_start_;
    std::uint8_t* pos_;
    unsigned stop_;
};

void quick_codes(Decoding& d)
{
    if (!QuickLoop::can_start(d)) return;
    QuickLoop loop(d);
    loop.run();
    loop.store(d);
}

} // namespace

// The decoding waiting at an unknown code for go_on() or cancel().
struct LzwDecoder::Pending {
    LzwDecoding d;
    unsigned code;
};

LzwDecoder::LzwDecoder() = default;
LzwDecoder::~LzwDecoder() = default;

void LzwDecoder::reset(int root_bits)
{
    pending_.reset();
    table_.reset(root_bits);
}

DecodeReport LzwDecoder::decode(platform::File& in, RowSink& sink, int root_bits)
{
    pending_.reset();
    if (root_bits < 1 || root_bits > 8) return {DecodeStatus::failed};   // the reader reports these

    const unsigned clear = 1u << root_bits;
    Decoding d{table_, shortcuts_, block_.data(), in, sink, root_bits, clear, clear + 1, !sink.is_stream(),
               quick_loop_};
    d.pos = sink.position();
    d.row_left = sink.row_remaining();
    reset_table(d);
    return run(d, true);
}

// The loop of the decoding, with the quick loop inlined: on a cache line of
// its own so that its speed does not depend on the code laid out before it.
[[gnu::aligned(64)]] DecodeReport LzwDecoder::run(LzwDecoding& d, bool going)
{
    if (going) {
        do {
            if (d.quick_loop) quick_codes(d);
        } while (slow_step(d));
    }
    if (d.report.status == DecodeStatus::unknown_code) {
        pending_ = std::make_unique<Pending>(Pending{d, d.report.code});
        return d.report;
    }

    d.fast.top = std::max(d.fast.top, d.last);
    // The bytes a wide store left past the last string go.
    if (d.output_stays && d.row_left > 0) std::memset(d.pos, 0, std::min<std::size_t>(d.row_left, 15));
    d.sink.set_place(d.pos, d.row_left);
    d.report.oversized = d.oversized;
    if (d.report.status == DecodeStatus::complete && d.oversized) d.report.status = DecodeStatus::oversized;
    return d.report;
}

DecodeReport LzwDecoder::go_on()
{
    if (!pending_) return {DecodeStatus::failed};
    const std::unique_ptr<Pending> p = std::move(pending_);
    Decoding& d = p->d;
    d.report = DecodeReport{};
    return run(d, take_code(d, p->code, true));
}

DecodeReport LzwDecoder::cancel()
{
    if (!pending_) return {DecodeStatus::failed};
    const std::unique_ptr<Pending> p = std::move(pending_);
    p->d.report.status = DecodeStatus::cancelled;
    return run(p->d, false);
}

DecodeReport LzwDecoder::decode_stream(platform::File& in, platform::File& out)
{
    stream_sink_ = RowSink::stream(stream_row_.data(), out);
    return decode(in, stream_sink_, 8);
}

} // namespace codecs
