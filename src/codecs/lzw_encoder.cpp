#include "codecs/lzw_encoder.h"

#include <cstring>
#include <memory>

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

// The (prefix, byte) pairs of the table. Each pair is in the table at most
// once, so the code a lookup finds is the one the chain walk finds. A slot
// holds (prefix << 8 | byte) << 12 | code, 0 when empty (only codes from 258
// up are entered; a root is found without looking).
struct PairHash {
    static constexpr unsigned bits = 13;
    static constexpr unsigned slot_mask = (1u << bits) - 1;
    std::uint32_t slots[1u << bits];
    // The last pair looked up from each prefix and the code it gave: strings
    // tend to go on the way they went before.
    std::uint32_t recent[LzwTable::entries];

    void clear()
    {
        std::memset(slots, 0, sizeof slots);
        std::memset(recent, 0xFF, sizeof recent);
    }
    static unsigned home(std::uint32_t key) { return (key * 2654435761u) >> (32 - bits); }
    // The code of the pair, or 0.
    unsigned find(unsigned prefix, unsigned byte)
    {
        const std::uint32_t r = recent[prefix];
        if (r >> 12 == byte) return r & 0xFFF;
        const std::uint32_t key = prefix << 8 | byte;
        for (unsigned i = home(key);; i = (i + 1) & slot_mask) {
            const std::uint32_t e = slots[i];
            if (e == 0) return 0;
            if (e >> 12 == key) {
                recent[prefix] = byte << 12 | (e & 0xFFF);
                return e & 0xFFF;
            }
        }
    }
    void insert(unsigned prefix, unsigned byte, unsigned code)
    {
        const std::uint32_t key = prefix << 8 | byte;
        unsigned i = home(key);
        while (slots[i] != 0) i = (i + 1) & slot_mask;
        slots[i] = key << 12 | code;
        recent[prefix] = byte << 12 | code;
    }
};

// The same codes found through the pair hash.
int encode_hashed(platform::File& in, platform::File& out, const ProgressLine* progress)
{
    LzwTable& t = shared_tables().lzw;
    std::uint16_t* const prefix = t.prefix.data();
    std::uint16_t* const suffix = t.suffix.data();
    std::uint16_t* const length = t.length.data();
    static const std::unique_ptr<PairHash> pairs_storage = std::make_unique<PairHash>();
    PairHash& pairs = *pairs_storage;

    CodeWriter writer(out);
    writer.put_code(clear_code, 9);

    unsigned last = 0, width = 0, limit = 0, current = 0;
    auto reset = [&] {
        t.reset(8);
        pairs.clear();
        last = end_code;
        width = 9;
        limit = 511;
        current = clear_code;
    };
    reset();

    InputBytes input(in, progress);
    for (;;) {
        const int next = input.next();
        if (next < 0) break;
        const unsigned k = static_cast<unsigned>(next);
        if (current == clear_code) {   // every byte is a root code
            current = k;
            continue;
        }
        const unsigned code = pairs.find(current, k);
        if (code != 0) {
            current = code;
            continue;
        }
        ++last;
        writer.put_code(current, static_cast<int>(width));
        if (last > limit) {
            if (width >= 12) {
                // The table is full: clear it; k starts the next string.
                writer.put_code(clear_code, static_cast<int>(width));
                reset();
                current = k;
                continue;
            }
            ++width;
            limit = 2 * limit + 1;
        }
        prefix[last] = static_cast<std::uint16_t>(current);
        suffix[last] = static_cast<std::uint16_t>(k);
        length[last] = static_cast<std::uint16_t>(length[current] + 1);
        pairs.insert(current, k, last);
        current = k;
    }
    if (current != clear_code) writer.put_code(current, static_cast<int>(width));
    writer.put_code(end_code, static_cast<int>(width));
    writer.put_code(0, 0);
    const std::uint8_t terminator = 0;
    out.write(&terminator, 1);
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

} // namespace codecs
