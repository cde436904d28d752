#include "codecs/lzw_encoder.h"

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

int encode(platform::File& in, platform::File& out, const ProgressLine* progress)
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

    std::uint8_t input[256];
    std::size_t count = 0, index = 0;
    for (;;) {
        if (index == count) {
            count = in.read(input, sizeof input);
            index = 0;
            count_progress(progress);
        }
        if (count == 0) {
            if (current != clear_code) writer.put_code(current, static_cast<int>(width));
            writer.put_code(end_code, static_cast<int>(width));
            writer.put_code(0, 0);
            const std::uint8_t terminator = 0;
            out.write(&terminator, 1);
            return 1;
        }
        const unsigned k = input[index++];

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
}

} // namespace

int lzw_encode_file(platform::File& in, platform::File& out, const ProgressLine& progress)
{
    return encode(in, out, &progress);
}

int lzw_encode_file(platform::File& in, platform::File& out, std::string& title)
{
    ProgressLine line{[&title] { return title; }, [&title](const std::string& s) { title = s; }};
    return encode(in, out, &line);
}

int lzw_encode_file(platform::File& in, platform::File& out)
{
    return encode(in, out, nullptr);
}

} // namespace codecs
