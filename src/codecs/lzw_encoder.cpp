#include "codecs/lzw_encoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "codecs/lzw_table.h"


namespace codecs {

namespace {

constexpr unsigned clear_code = 256;
constexpr unsigned end_code = 257;

// The (prefix, byte) pairs of the table, in a hash table of sixteen times as
// many slots as codes: a lookup that probes past its first slot takes a
// branch the processor cannot guess, which costs more than the cache misses
// of the larger table.
// Each pair is in the table at most once, so the code a lookup finds is the
// one the chain walk finds. A slot holds generation << 12 | code, and the
// pair of each code entered is kept by code. Only slots of the current
// generation are in use, so a table clear (and each new file) is a new
// generation, not a pass over the whole table; the slots are wiped only when
// the 15 generations come round again. Only codes from 258 up are entered;
// a root is found without looking. Each thread owns one, so files can be
// encoded side by side.
struct PairHash {
    static constexpr unsigned bits = 16;
    static constexpr unsigned slot_mask = (1u << bits) - 1;
    static constexpr unsigned generations = 15;   // stamps 1 to 15; 0 is never in use
    static constexpr std::uint64_t no_ways = ~std::uint64_t{0};
    std::uint16_t slots[1u << bits];               // generation << 12 | code
    std::uint32_t pair_of[LzwTable::max_code + 1]; // prefix << 8 | byte of each code entered
    // The last two pairs looked up from each prefix and the codes they gave
    // (the later one in the low half): strings tend to go on the way they
    // went before, and a dithered picture goes on one of two ways. A code's
    // entry is emptied when the code is made, a root's at every clear.
    std::uint64_t recent[LzwTable::entries];
    unsigned generation;   // the stamp of the slots in use

    // Readies new memory: no slot is of any generation yet.
    void prepare()
    {
        std::memset(slots, 0, sizeof slots);
        generation = 0;
    }
    void clear()
    {
        if (++generation > generations) {   // the stamps come round again: wipe them
            std::memset(slots, 0, sizeof slots);
            generation = 1;
        }
        std::fill_n(recent, 256, no_ways);
    }
    static unsigned home(std::uint32_t key) { return (key * 2654435761u) >> (32 - bits); }
    void remember(unsigned prefix, unsigned byte, unsigned code)
    {
        recent[prefix] = recent[prefix] << 32 | (byte << 12 | code);
    }
    // The code of the pair, or 0 with `free_slot` set to the empty slot that
    // ended the search (where the pair goes if it is entered next).
    unsigned find(unsigned prefix, unsigned byte, unsigned& free_slot)
    {
        // Both remembered ways are tested at once, so the common case takes
        // one hard-to-guess branch, not two.
        const std::uint64_t r = recent[prefix];
        const std::uint32_t later = static_cast<std::uint32_t>(r), earlier = static_cast<std::uint32_t>(r >> 32);
        const bool is_later = later >> 12 == byte, is_earlier = earlier >> 12 == byte;
        if (is_later | is_earlier) {
            // The way taken becomes the later of the two.
            recent[prefix] = is_later ? r : (r << 32 | r >> 32);
            return (is_later ? later : earlier) & 0xFFF;
        }
        const std::uint32_t key = prefix << 8 | byte;
        for (unsigned i = home(key);; i = (i + 1) & slot_mask) {
            const unsigned e = slots[i];
            if (e >> 12 != generation) {
                free_slot = i;
                return 0;
            }
            const unsigned code = e & 0xFFF;
            if (pair_of[code] == key) {
                remember(prefix, byte, code);
                return code;
            }
        }
    }
    // Enters the pair a find() just missed as `code`, at the slot it gave.
    void insert(unsigned slot, unsigned prefix, unsigned byte, unsigned code)
    {
        slots[slot] = static_cast<std::uint16_t>(generation << 12 | code);
        pair_of[code] = prefix << 8 | byte;
        remember(prefix, byte, code);
        recent[code] = no_ways;
    }
};

// The bit packing of the code stream in two steps: codes go into a flat run of
// bytes, eight bytes stored at a time; whole chunks of 64 sub-blocks are then
// cut from it with their length bytes and handed on together. It is a
// small value the encoding loop copies in and out, so it lives in registers.
class CodeBytes {
public:
    explicit CodeBytes(std::uint8_t* run) : end_(run) {}

    // Appends `code` of `width` bits. The run needs 8 bytes of room past its end.
    void put(unsigned code, unsigned width)
    {
        acc_ |= static_cast<std::uint64_t>(code) << bits_;
        bits_ += width;
        std::memcpy(end_, &acc_, sizeof acc_);
        end_ += bits_ >> 3;
        acc_ >>= bits_ & ~7u;
        bits_ &= 7;
    }
    // The last bits in a final byte filled up with zero bits (the byte is
    // already stored).
    void finish()
    {
        if (bits_ > 0) ++end_;
        acc_ = 0;
        bits_ = 0;
    }
    std::uint8_t* end() const { return end_; }
    void move_end(std::uint8_t* to) { end_ = to; }

private:
    std::uint64_t acc_ = 0;
    unsigned bits_ = 0;
    std::uint8_t* end_;
};

constexpr std::size_t block_bytes = 255;
constexpr std::size_t chunk_blocks = 64;
constexpr std::size_t chunk_bytes = chunk_blocks * block_bytes;   // code bytes in a chunk

// Cuts `n` code bytes into sub-blocks of 255 and one shorter last one,
// each after its length byte, into `to`; returns the bytes written.
std::size_t frame_blocks(const std::uint8_t* from, std::size_t n, std::uint8_t* to)
{
    std::uint8_t* const start = to;
    while (n > 0) {
        const std::size_t take = std::min(n, block_bytes);
        *to++ = static_cast<std::uint8_t>(take);
        std::memcpy(to, from, take);
        to += take;
        from += take;
        n -= take;
    }
    return static_cast<std::size_t>(to - start);
}

} // namespace

// An encoder's buffers, kept from file to file: new memory for every file
// would cost a page fault per page touched.
struct EncoderScratch {
    static constexpr std::size_t piece = 256 * 256;   // input bytes read at a time
    // Code bytes not yet handed on: less than a chunk between groups of 256
    // input bytes, and a group adds fewer than 400 (257 codes of 12 bits).
    static constexpr std::size_t run_room = chunk_bytes + 512 + 8;
    std::uint8_t input[piece];
    std::uint8_t run[run_room];
    std::uint8_t framed[(chunk_blocks + 1) * (block_bytes + 1) + 1];   // a chunk, or the last of the stream
    PairHash pairs;
};

namespace {

// Where an encoding stands between groups of input bytes. A code is
// written in as many bits as the last code made needs (9 up to 511, 12 from
// 2048), so the width is not kept apart.
struct EncodeState {
    unsigned current, last;
    CodeBytes codes;
};

// Encodes the input bytes from `p` up to `stop`. Kept out of line so the
// few values its loop needs stay in registers, and on a cache line of its
// own so that its speed does not depend on the code laid out before it.
[[gnu::noinline, gnu::aligned(64)]] EncodeState encode_bytes(const std::uint8_t* p, const std::uint8_t* const stop, EncodeState state,
                                           PairHash& pairs)
{
    unsigned current = state.current, last = state.last;
    CodeBytes codes = state.codes;
    for (; p != stop; ++p) {
        const unsigned k = *p;
        unsigned slot = 0;   // set by every find that misses
        const unsigned code = pairs.find(current, k, slot);
        if (code != 0) {
            current = code;
            continue;
        }
        codes.put(current, static_cast<unsigned>(std::bit_width(last)));
        if (++last == LzwTable::max_code + 1) {
            // The table is full: clear it; k starts the next string.
            codes.put(clear_code, 12);
            pairs.clear();
            last = end_code;
            current = k;
            continue;
        }
        pairs.insert(slot, current, k, last);
        current = k;
    }
    return {current, last, codes};
}

// Hands on every whole chunk of the code bytes that end at `end` and keeps
// the rest; returns where they end now.
template <class Sink>
std::uint8_t* pass_chunks(std::uint8_t* end, EncoderScratch& s, Sink& sink)
{
    std::size_t held = static_cast<std::size_t>(end - s.run);
    if (held < chunk_bytes) return end;
    sink.write(s.framed, frame_blocks(s.run, chunk_bytes, s.framed));
    held -= chunk_bytes;
    std::memmove(s.run, s.run + chunk_bytes, held);
    return s.run + held;
}

// The hashed encoder: reads the input in large pieces, counting every 256
// bytes of it (and the final empty read) as the read the progress line
// counts; `on_read` is called at each, before its bytes are taken. The sink
// sees the output in chunks of 64 sub-blocks, each as soon as the group of
// 256 input bytes that completes it is encoded. Once the sink is full the
// rest of the input is only read and counted, and the stream is left
// unfinished; returns whether it was finished.
template <class Sink, class OnRead>
bool encode_hashed(platform::File& in, Sink& sink, EncoderScratch& s, OnRead on_read)
{
    const std::uint8_t* const input = s.input;
    PairHash& pairs = s.pairs;
    EncodeState state{clear_code, end_code, CodeBytes(s.run)};
    state.codes.put(clear_code, 9);
    pairs.clear();
    bool full = false;
    for (;;) {
        const std::size_t got = in.read(s.input, EncoderScratch::piece);
        if (got == 0) break;
        std::size_t group = 0;
        while (!full && group < got) {
            on_read();
            state.codes.move_end(pass_chunks(state.codes.end(), s, sink));
            const std::uint8_t* p = input + group;
            const std::uint8_t* const stop = input + std::min(got, group + 256);
            group += 256;
            if ((full = sink.full())) break;
            if (state.current == clear_code) state.current = *p++;   // every byte is a root code
            state = encode_bytes(p, stop, state, pairs);
        }
        for (; group < got; group += 256) on_read();   // past the give-up point the rest is only counted
        if (got < EncoderScratch::piece) break;
    }
    on_read();   // the read that found the end
    CodeBytes& codes = state.codes;
    codes.move_end(pass_chunks(codes.end(), s, sink));
    if (full || sink.full()) return false;
    const unsigned width = static_cast<unsigned>(std::bit_width(state.last));
    if (state.current != clear_code) codes.put(state.current, width);
    codes.put(end_code, width);
    codes.finish();
    std::uint8_t* const framed = s.framed;
    std::size_t n = frame_blocks(s.run, static_cast<std::size_t>(codes.end() - s.run), framed);
    framed[n++] = 0;   // the terminator
    sink.write(framed, n);
    return true;
}

} // namespace

void ProgressCounter::count(const ProgressLine* progress)
{
    if (counter_ > 0) {
        --counter_;
        return;
    }
    counter_ = 50;
    if (!progress || !progress->text || !progress->set_text) return;
    std::string text = progress->text();
    if (text.size() >= 250) return;
    progress->set_text(text + ".");
}

void ProgressCounter::advance(std::size_t reads, const ProgressLine& progress)
{
    for (std::size_t i = 0; i < reads; ++i) count(&progress);
}

void FileSink::write(const std::uint8_t* data, std::size_t n) { out_.write(data, n); }

void MemorySink::write(const std::uint8_t* data, std::size_t n) { out_.insert(out_.end(), data, data + n); }

LzwEncoder::LzwEncoder() : scratch_(std::make_unique_for_overwrite<EncoderScratch>())
{
    scratch_->pairs.prepare();
}

LzwEncoder::~LzwEncoder() = default;

EncodeResult LzwEncoder::encode(platform::File& in, EncodeSink& out, ProgressCounter* counter,
                                const ProgressLine* progress)
{
    EncodeResult result;
    const auto on_read = [&] {
        ++result.reads;
        if (counter) counter->count(progress);
    };
    // The sinks of this file are encoded with their own types, so that their
    // calls are made directly (and a file's full() is known to be false).
    if (auto* file = dynamic_cast<FileSink*>(&out)) {
        result.finished = encode_hashed(in, *file, *scratch_, on_read);
    } else if (auto* memory = dynamic_cast<MemorySink*>(&out)) {
        result.finished = encode_hashed(in, *memory, *scratch_, on_read);
    } else {
        result.finished = encode_hashed(in, out, *scratch_, on_read);
    }
    return result;
}

} // namespace codecs
