#pragma once
// Where decoded bytes go: rows of a bottom-up 8-bit picture (image mode), or
// 512-byte rows written to a file one after another (stream mode).

#include <cstddef>
#include <cstdint>

#include "platform/file.h"

namespace codecs {

class RowSink {
public:
    static constexpr std::size_t stream_row_bytes = 512;

    // Image mode: `rows` rows of `width` bytes in a buffer whose rows are
    // `stride` bytes apart (width rounded up to 4), bottom-up: the first row
    // decoded lands in the last buffer row. An interlaced picture moves
    // through its four passes (every 8th row from 0, every 8th from 4, every
    // 4th from 2, every 2nd from 1) so each row lands where it belongs.
    // A picture of zero width or height takes no bytes at all.
    static RowSink image(std::uint8_t* base, unsigned width, unsigned rows, std::size_t stride, bool interlaced);

    // Stream mode: every completed row of 512 bytes is written to `out` and
    // the row starts again; flush() writes an unfinished row.
    static RowSink stream(std::uint8_t* row, platform::File& out);

    // Appends bytes; returns how many were taken. Fewer than n means the
    // picture is full (a stream never is).
    std::size_t put(const std::uint8_t* bytes, std::size_t n);
    // True once an image has received width x rows bytes.
    bool full() const { return full_; }
    // Stream mode: writes the bytes of the unfinished row, if any.
    void flush();

    // The decoder writes into the rows itself and keeps the sink's place in
    // step: where the next byte goes and how many bytes the row has left.
    std::uint8_t* base() const { return base_; }
    bool is_stream() const { return out_ != nullptr; }
    std::uint8_t* position() const { return pos_; }
    std::size_t row_remaining() const { return row_left_; }
    void set_place(std::uint8_t* pos, std::size_t row_left) { pos_ = pos; row_left_ = row_left; }
    // Moves on from a row whose last byte has been written.
    void finish_row() { next_row(); }
    // Records that `n` bytes (at most row_remaining()) were written at position().
    void advance(std::size_t n);

private:
    void next_row();

    std::uint8_t* base_ = nullptr;
    std::uint8_t* pos_ = nullptr;
    std::size_t width_ = 0;
    std::size_t stride_ = 0;
    unsigned rows_ = 0;
    std::size_t row_left_ = 0;
    bool interlaced_ = false;
    int pass_ = 0;            // interlace pass 0 to 3
    unsigned row_ = 0;        // picture row (top-down) now being filled
    bool full_ = false;
    platform::File* out_ = nullptr;   // stream mode
};

} // namespace codecs
