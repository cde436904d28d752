#include "codecs/lzw_encoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "codecs/shared_tables.h"

namespace codecs {

void CodeWriter::put_code(unsigned code, int width)
{
    const bool flushing = width == 0;
    acc_ |= static_cast<std::uint32_t>(code) << bits_;
    bits_ += width;
    while (flushing ? bits_ > 0 : bits_ > 7) {
        block_[fill_++] = static_cast<std::uint8_t>(acc_);
        acc_ >>= 8;
        bits_ -= 8;
        if (fill_ == 255) emit_block();
    }
    if (flushing) {
        if (fill_ > 0) emit_block();
        acc_ = 0;
        bits_ = 0;
    }
}

void CodeWriter::emit_block()
{
    const std::uint8_t n = static_cast<std::uint8_t>(fill_);
    out_->write(&n, 1);
    out_->write(block_, fill_);
    fill_ = 0;
}

namespace {

constexpr unsigned clear_code = 256;
constexpr unsigned end_code = 257;

// Counts the reads of 256 input bytes; every 51st adds a progress dot.
void count_progress(const ProgressLine* progress)
{
    int& counter = shared_tables().progress_counter;
    if (counter > 0) {
        --counter;
        return;
    }
    counter = 50;
    if (!progress || !progress->text || !progress->set_text) return;
    std::string text = progress->text();
    if (text.size() >= 250) return;
    progress->set_text(text + ".");
}

// Reads the input 256 bytes at a time, counting the reads for progress.
class InputBytes {
public:
    InputBytes(platform::File& in, const ProgressLine* progress) : in_(in), progress_(progress) {}
    // The next byte, or -1 at the end of the input.
    int next()
    {
        if (index_ == count_) {
            count_ = in_.read(buffer_, sizeof buffer_);
            index_ = 0;
            count_progress(progress_);
            if (count_ == 0) return -1;
        }
        return buffer_[index_++];
    }

private:
    platform::File& in_;
    const ProgressLine* progress_;
    std::uint8_t buffer_[256];
    std::size_t count_ = 0, index_ = 0;
};

// The encoder as the code table describes it: a new string is found by
// walking the chain of the codes that end in the same byte.
int encode_chain_walk(platform::File& in, platform::File& out, const ProgressLine* progress)
{
    LzwTable& t = shared_tables().lzw;
    std::uint16_t* const prefix = t.prefix.data();
    std::uint16_t* const suffix = t.suffix.data();
    std::uint16_t* const length = t.length.data();
    std::uint16_t* const chain = t.chain.data();

    CodeWriter writer(out);
    writer.put_code(clear_code, 9);

    unsigned last = 0, width = 0, limit = 0, current = 0, target = 0;
    auto reset = [&] {
        t.reset(8);
        last = end_code;
        width = 9;
        limit = 511;
        current = clear_code;
        target = 1;
    };
    reset();

    InputBytes input(in, progress);
    for (;;) {
        const int next = input.next();
        if (next < 0) break;
        const unsigned k = static_cast<unsigned>(next);
        for (;;) {
            // The strings ending in k, shortest first: pass the shorter ones,
            // then look among those of the target length for our prefix.
            unsigned before = k;
            unsigned code = k;
            while (length[code] < target) {
                before = code;
                code = chain[code];
            }
            bool found = false;
            while (length[code] == target) {
                if (prefix[code] == current) {
                    found = true;
                    break;
                }
                before = code;
                code = chain[code];
            }
            if (found) {
                current = code;
                target = length[code] + 1u;
                break;
            }

            ++last;
            writer.put_code(current, static_cast<int>(width));
            if (last > limit) {
                if (width >= 12) {
                    // The table is full: clear it and take k again.
                    writer.put_code(clear_code, static_cast<int>(width));
                    reset();
                    continue;
                }
                ++width;
                limit = 2 * limit + 1;
            }
            // The new code goes into k's chain before the first longer string.
            prefix[last] = static_cast<std::uint16_t>(current);
            suffix[last] = static_cast<std::uint16_t>(k);
            length[last] = static_cast<std::uint16_t>(length[current] + 1);
            chain[last] = static_cast<std::uint16_t>(code);
            chain[before] = static_cast<std::uint16_t>(last);
            current = k;
            target = 2;
            break;
        }
    }
    if (current != clear_code) writer.put_code(current, static_cast<int>(width));
    writer.put_code(end_code, static_cast<int>(width));
    writer.put_code(0, 0);
    const std::uint8_t terminator = 0;
    out.write(&terminator, 1);
    return 1;
}

// The (prefix, byte) pairs of the table, in a hash table of four times as
// many slots as codes, so a lookup rarely probes past its first slot. Each
// pair is in the table at most once, so the code a lookup finds is the one
// the chain walk finds. A slot holds (prefix << 8 | byte) << 12 | code, 0
// when empty (only codes from 258 up are entered; a root is found without
// looking). Each encoding owns one, so files can be encoded side by side.
struct PairHash {
    static constexpr unsigned bits = 14;
    static constexpr unsigned slot_mask = (1u << bits) - 1;
    std::uint32_t slots[1u << bits];
    // The last two pairs looked up from each prefix and the codes they gave
    // (the later one in the low half): strings tend to go on the way they
    // went before, and a dithered picture goes on one of two ways.
    std::uint64_t recent[LzwTable::entries];

    void clear()
    {
        std::memset(slots, 0, sizeof slots);
        std::memset(recent, 0xFF, sizeof recent);
    }
    static unsigned home(std::uint32_t key) { return (key * 2654435761u) >> (32 - bits); }
    void remember(unsigned prefix, unsigned byte, unsigned code)
    {
        recent[prefix] = recent[prefix] << 32 | (byte << 12 | code);
    }
    // The code of the pair, or 0.
    unsigned find(unsigned prefix, unsigned byte)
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
            const std::uint32_t e = slots[i];
            if (e == 0) {
                free_slot = i;
                return 0;
            }
            if (e >> 12 == key) {
                remember(prefix, byte, e & 0xFFF);
                return e & 0xFFF;
            }
        }
    }
    // Enters the pair the last find() missed, in the empty slot that ended
    // its search (where a search for it now stops).
    void insert_missed(unsigned prefix, unsigned byte, unsigned code)
    {
        slots[free_slot] = (prefix << 8 | byte) << 12 | code;
        remember(prefix, byte, code);
    }

    unsigned free_slot = 0;
};

// Where the packed code bytes go: the output file, or memory.
// full() tells the encoder that no more output is wanted.
struct FileSink {
    platform::File& out;
    void write(const std::uint8_t* data, std::size_t n) { out.write(data, n); }
    bool full() const { return false; }
};
struct MemorySink {
    std::vector<std::uint8_t>& out;
    std::size_t limit;
    void write(const std::uint8_t* data, std::size_t n) { out.insert(out.end(), data, data + n); }
    bool full() const { return out.size() >= limit; }
};

// The bit packing of CodeWriter, with the sub-blocks gathered in a buffer
// of 64 and handed on together: the same bytes in a few large writes.
template <class Sink>
class BlockPacker {
public:
    explicit BlockPacker(Sink& sink) : sink_(sink) {}

    void put(unsigned code, unsigned width)
    {
        acc_ |= static_cast<std::uint64_t>(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            byte(static_cast<std::uint8_t>(acc_));
            acc_ >>= 8;
            bits_ -= 8;
        }
    }

    // The last bits in a final byte filled up with zero bits, the unfinished
    // sub-block and the terminator.
    void finish()
    {
        if (bits_ > 0) byte(static_cast<std::uint8_t>(acc_));
        if (fill_ > 0) {
            buffer_[block_at_] = static_cast<std::uint8_t>(fill_);
            used_ = block_at_ + 1 + fill_;
        } else {
            used_ = block_at_;
        }
        buffer_[used_++] = 0;
        sink_.write(buffer_.data(), used_);
    }

private:
    static constexpr std::size_t blocks = 64;

    void byte(std::uint8_t b)
    {
        buffer_[block_at_ + 1 + fill_] = b;
        if (++fill_ < 255) return;
        buffer_[block_at_] = 255;
        block_at_ += 256;
        fill_ = 0;
        if (block_at_ == blocks * 256) {
            sink_.write(buffer_.data(), block_at_);
            block_at_ = 0;
        }
    }

    Sink& sink_;
    std::uint64_t acc_ = 0;
    unsigned bits_ = 0;
    std::array<std::uint8_t, blocks * 256 + 1> buffer_{};
    std::size_t block_at_ = 0;   // where the length byte of the block being filled goes
    std::size_t fill_ = 0;       // bytes in that block
    std::size_t used_ = 0;
};

// The hashed encoder: reads the input in large pieces, counting every 256
// bytes of it (and the final empty read) as the read the progress line
// counts; `on_read` is called at each, before its bytes are taken. Once the
// sink is full the rest of the input is only read and counted, and the
// stream is left unfinished; returns whether it was finished.
template <class Sink, class OnRead>
bool encode_hashed(platform::File& in, Sink& sink, OnRead on_read)
{
    static constexpr std::size_t piece = 256 * 256;
    // Each thread keeps its table and input buffer from file to file: new
    // memory for every file would cost a page fault per page touched.
    thread_local const std::unique_ptr<std::uint8_t[]> input_storage = std::make_unique_for_overwrite<std::uint8_t[]>(piece);
    thread_local const std::unique_ptr<PairHash> pairs_storage = std::make_unique_for_overwrite<PairHash>();
    std::uint8_t* const input = input_storage.get();
    PairHash* const pairs = pairs_storage.get();
    BlockPacker<Sink> packer(sink);
    packer.put(clear_code, 9);

    unsigned last = end_code, width = 9, limit = 511, current = clear_code;
    pairs->clear();
    for (;;) {
        const std::size_t got = in.read(input, piece);
        if (got == 0) break;
        for (std::size_t group = 0; group < got; group += 256) {
            on_read();
            if (sink.full()) continue;
            const std::size_t group_end = std::min(got, group + 256);
            std::size_t i = group;
            if (current == clear_code) current = input[i++];   // every byte is a root code
            for (; i < group_end; ++i) {
                const unsigned k = input[i];
                const unsigned code = pairs->find(current, k);
                if (code != 0) {
                    current = code;
                    continue;
                }
                ++last;
                packer.put(current, width);
                if (last > limit) {
                    if (width >= 12) {
                        // The table is full: clear it; k starts the next string.
                        packer.put(clear_code, width);
                        pairs->clear();
                        last = end_code;
                        width = 9;
                        limit = 511;
                        current = k;
                        continue;
                    }
                    ++width;
                    limit = 2 * limit + 1;
                }
                pairs->insert_missed(current, k, last);
                current = k;
            }
        }
        if (got < piece) break;
    }
    on_read();   // the read that found the end
    if (sink.full()) return false;
    if (current != clear_code) packer.put(current, width);
    packer.put(end_code, width);
    packer.finish();
    return true;
}

int encode_hashed(platform::File& in, platform::File& out, const ProgressLine* progress)
{
    FileSink sink{out};
    encode_hashed(in, sink, [progress] { count_progress(progress); });
    return 1;
}

int encode(platform::File& in, platform::File& out, const ProgressLine* progress, EncoderSearch search)
{
    return search == EncoderSearch::hashed ? encode_hashed(in, out, progress) : encode_chain_walk(in, out, progress);
}

} // namespace

int lzw_encode_file(platform::File& in, platform::File& out, const ProgressLine& progress, EncoderSearch search)
{
    return encode(in, out, &progress, search);
}

int lzw_encode_file(platform::File& in, platform::File& out, std::string& title, EncoderSearch search)
{
    ProgressLine line{[&title] { return title; }, [&title](const std::string& s) { title = s; }};
    return encode(in, out, &line, search);
}

int lzw_encode_file(platform::File& in, platform::File& out, EncoderSearch search)
{
    return encode(in, out, nullptr, search);
}

std::size_t lzw_encode_to_memory(platform::File& in, std::vector<std::uint8_t>& out, std::size_t give_up_at,
                                 bool* finished)
{
    MemorySink sink{out, give_up_at};
    std::size_t reads = 0;
    const bool whole = encode_hashed(in, sink, [&reads] { ++reads; });
    if (finished) *finished = whole;
    return reads;
}

void advance_progress(std::size_t reads, const ProgressLine& progress)
{
    for (std::size_t i = 0; i < reads; ++i) count_progress(&progress);
}

} // namespace codecs
