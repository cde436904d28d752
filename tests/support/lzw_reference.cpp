#include "lzw_reference.h"

#include <cstdint>
#include <memory>

#include "codecs/lzw_table.h"

namespace lzw_reference {

namespace {

constexpr unsigned clear_code = 256;
constexpr unsigned end_code = 257;

// The bit writer: a 32-bit accumulator, a bit count and a sub-block of up
// to 255 bytes, written with two writes (length, data).
class CodeWriter {
public:
    explicit CodeWriter(platform::File& out) : out_(&out) {}

    // Appends `code` of `width` bits; width 0 flushes the last bits in a
    // final byte filled up with zero bits and writes the unfinished sub-block.
    void put_code(unsigned code, int width);

private:
    void emit_block();

    platform::File* out_;
    std::uint32_t acc_ = 0;
    int bits_ = 0;
    std::uint8_t block_[255] = {};
    int fill_ = 0;
};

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

// Reads the input 256 bytes at a time, counting the reads for progress.
class InputBytes {
public:
    explicit InputBytes(platform::File& in) : in_(in) {}
    // The next byte, or -1 at the end of the input.
    int next()
    {
        if (index_ == count_) {
            count_ = in_.read(buffer_, sizeof buffer_);
            index_ = 0;
            if (count_ == 0) return -1;
        }
        return buffer_[index_++];
    }

private:
    platform::File& in_;
    std::uint8_t buffer_[256];
    std::size_t count_ = 0, index_ = 0;
};

// The encoder as the code table describes it: a new string is found by
// walking the chain of the codes that end in the same byte.
} // namespace

void encode_chain_walk(platform::File& in, platform::File& out)
{
    const auto table = std::make_unique<codecs::LzwTable>();
    codecs::LzwTable& t = *table;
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

    InputBytes input(in);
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
}

} // namespace lzw_reference
