#pragma once
// The LZW encoder for files embedded in cards: the file's bytes become a GIF
// LZW code stream with root code size 8 (a clear code first, the end code
// last, codes of 9 to 12 bits), cut into sub-blocks of up to 255 bytes and
// ended with a zero-length terminator. There is no root-code-size byte.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"

namespace codecs {

// The playlist title line that shows progress while a file is compressed.
struct ProgressLine {
    std::function<std::string()> text;
    std::function<void(const std::string&)> set_text;
};

// Counts the encoder's reads of 256 input bytes: every 51st appends "." to
// the progress line unless its text is already 250 characters or longer.
// It starts at 50 and goes on from file to file; whoever builds cards owns one.
class ProgressCounter {
public:
    void count(const ProgressLine* progress);
    // Counts `reads` reads at once, to the same dots.
    void advance(std::size_t reads, const ProgressLine& progress);
    int left() const { return counter_; }
    void set_left(int n) { counter_ = n; }

private:
    int counter_ = 50;
};

// Where the code stream goes, in pieces of whole sub-blocks.
class EncodeSink {
public:
    virtual ~EncodeSink() = default;
    virtual void write(const std::uint8_t* data, std::size_t n) = 0;
    // No more output is wanted: the encoding gives up.
    virtual bool full() const { return false; }
};

class FileSink final : public EncodeSink {
public:
    explicit FileSink(platform::File& out) : out_(out) {}
    void write(const std::uint8_t* data, std::size_t n) override;

private:
    platform::File& out_;
};

// Appends to `out`; full once `out` holds give_up_at bytes or more.
class MemorySink final : public EncodeSink {
public:
    explicit MemorySink(std::vector<std::uint8_t>& out, std::size_t give_up_at = SIZE_MAX)
        : out_(out), give_up_at_(give_up_at)
    {
    }
    void write(const std::uint8_t* data, std::size_t n) override;
    bool full() const override { return out_.size() >= give_up_at_; }

private:
    std::vector<std::uint8_t>& out_;
    std::size_t give_up_at_;
};

struct EncodeResult {
    std::size_t reads = 0;   // reads of 256 bytes (and the final empty one) the progress line counts
    bool finished = false;   // false when the sink filled and the stream was left unfinished
};

struct EncoderScratch;

// One encoder owns its hash table and buffers, kept from file to file;
// encoders share nothing, so files can be encoded side by side, one encoder
// a thread.
class LzwEncoder {
public:
    LzwEncoder();
    ~LzwEncoder();
    LzwEncoder(const LzwEncoder&) = delete;
    LzwEncoder& operator=(const LzwEncoder&) = delete;

    // Encodes the whole of `in` (from its current position) into `out`. A
    // read that returns nothing is the end of the input; nothing is
    // reported. With `counter`, every read is counted on it as it happens
    // (dots on `progress`). Once `out` is full the rest of the input is only
    // read and counted, and the stream is left unfinished.
    EncodeResult encode(platform::File& in, EncodeSink& out, ProgressCounter* counter = nullptr,
                        const ProgressLine* progress = nullptr);

private:
    std::unique_ptr<EncoderScratch> scratch_;
};

} // namespace codecs
