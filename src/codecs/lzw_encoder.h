#pragma once
// The LZW encoder for files embedded in cards: the file's bytes become a GIF
// LZW code stream with root code size 8 (a clear code first, the end code
// last, codes of 9 to 12 bits), cut into sub-blocks of up to 255 bytes and
// ended with a zero-length terminator. There is no root-code-size byte.

#include <cstdint>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "codecs/lzw_table.h"
#include "platform/file.h"

namespace codecs {

// The bit writer behind put_code: a 32-bit accumulator, a bit count and a
// sub-block of up to 255 bytes, written with two writes (length, data).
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

// The playlist title line that shows progress while a file is compressed:
// every 51st read of 256 input bytes (the counter lives for the whole run)
// appends "." unless the text is already 250 characters or longer.
struct ProgressLine {
    std::function<std::string()> text;
    std::function<void(const std::string&)> set_text;
};

// How the encoder finds a string in the table. Both give the same codes:
// `chain_walk` walks the codes ending in the same byte, shortest first;
// `hashed` looks the (prefix, byte) pair up in a hash table beside it.
enum class EncoderSearch { hashed, chain_walk };

// Encodes the whole of `in` (from its current position) into `out`; returns 1.
// A read that returns nothing is the end of the input; nothing is reported.
// Uses the program-wide code table and progress counter.
int lzw_encode_file(platform::File& in, platform::File& out, const ProgressLine& progress,
                    EncoderSearch search = EncoderSearch::hashed);
// The same with the title text held in a string.
int lzw_encode_file(platform::File& in, platform::File& out, std::string& title,
                    EncoderSearch search = EncoderSearch::hashed);
// The same without progress (tests and tools).
int lzw_encode_file(platform::File& in, platform::File& out, EncoderSearch search = EncoderSearch::hashed);

// The same stream as lzw_encode_file (hashed) appended to `out`, on any
// thread: the encoding has a code table of its own and leaves the
// program-wide one and the progress counter alone. Returns the reads of 256
// bytes the progress line would have counted; advance_progress counts them
// later, on the thread that shows the progress, to the same dots.
// Encoding stops when `out` has grown to give_up_at bytes or more (the rest
// of the input is still read and counted): `finished` is then set false and
// `out` holds an unfinished stream, else it is set true.
std::size_t lzw_encode_to_memory(platform::File& in, std::vector<std::uint8_t>& out,
                                 std::size_t give_up_at = SIZE_MAX, bool* finished = nullptr);
void advance_progress(std::size_t reads, const ProgressLine& progress);

} // namespace codecs
