/*
 * Lays decoded bytes out in rows, either in a bottom-up picture buffer or in one reused row that
 * goes to a file each time it fills. Rows change only in next_row, reached from put through
 * advance, or by a decoder that writes at position() itself. The sink keeps plain pointers to the
 * buffer and the file, so both must outlive it. A stream needs flush() after its last byte, or the
 * unfinished row stays unwritten.
 */
#include "codecs/row_sink.h"

#include <algorithm>
#include <cstring>

namespace codecs {

namespace {

// Interlaced pictures store every 8th row from row 0, then every 8th from
// row 4, every 4th from row 2 and every 2nd from row 1.
constexpr unsigned pass_start[4] = {0, 4, 2, 1};
constexpr unsigned pass_step[4] = {8, 8, 4, 2};

} // namespace

RowSink RowSink::image(std::uint8_t* base, unsigned width, unsigned rows, std::size_t stride, bool interlaced)
{
    RowSink s;
    s.base_ = base;
    s.width_ = width;
    s.stride_ = stride;
    s.rows_ = rows;
    s.interlaced_ = interlaced;
    if (width == 0 || rows == 0 || !base) {
        s.full_ = true;
        return s;
    }
    // Bottom-up: picture row 0 is the last row of the buffer.
    s.pos_ = base + static_cast<std::size_t>(rows - 1) * stride;
    s.row_left_ = width;
    return s;
}

RowSink RowSink::stream(std::uint8_t* row, platform::File& out)
{
    RowSink s;
    s.base_ = row;
    s.pos_ = row;
    s.width_ = s.stride_ = stream_row_bytes;
    s.rows_ = 1;
    s.row_left_ = stream_row_bytes;
    s.out_ = &out;
    return s;
}

void RowSink::next_row()
{
    if (out_) {
        out_->write(base_, stride_);
        pos_ = base_;
        row_left_ = width_;
        return;
    }
    if (interlaced_) {
        // The loop passes over passes that have no row in a short picture. With 5 rows the order
        // is 0, 4, 2, 1, 3; with 2 rows, row 0 is followed by starts 4 and 2, both too large, and
        // then by row 1.
        row_ += pass_step[pass_];
        while (row_ >= rows_ && pass_ < 3) row_ = pass_start[++pass_];
    } else {
        ++row_;
    }
    if (row_ >= rows_) {
        full_ = true;
        pos_ = nullptr;
        row_left_ = 0;
        return;
    }
    pos_ = base_ + static_cast<std::size_t>(rows_ - 1 - row_) * stride_;
    row_left_ = width_;
}

void RowSink::advance(std::size_t n)
{
    pos_ += n;
    row_left_ -= n;
    if (row_left_ == 0 && !full_) next_row();
}

std::size_t RowSink::put(const std::uint8_t* bytes, std::size_t n)
{
    std::size_t taken = 0;
    while (taken < n && !full_) {
        const std::size_t chunk = std::min(n - taken, row_left_);
        std::memcpy(pos_, bytes + taken, chunk);
        taken += chunk;
        advance(chunk);
    }
    return taken;
}

void RowSink::flush()
{
    if (out_ && pos_ > base_) {
        out_->write(base_, static_cast<std::size_t>(pos_ - base_));
        pos_ = base_;
        row_left_ = width_;
    }
}

} // namespace codecs
