// Decodes every input on two threads at once, one decoder each: one with the
// quick loop, one through the general step alone, and stops on the first
// difference in what the two leave: the pixel buffer (or the bytes a stream
// wrote), the report, where the reader stands, and the questions and
// messages with their order. Each decoder decodes the input two times
// running, so the second decoding meets what the first left behind, as in a
// program that shows many pictures; the two decoders share nothing, so
// neither sees the other at work (the sanitizers watch for it).
//
// Input: byte 0 says how (bits 0-2 the root code size less one, bit 3
// interlaced rows, bit 4 Cancel for a question instead of OK, bit 5 a
// stream instead of a picture); bytes 1 and 2 the width less one (little-
// endian, at most 1024), byte 3 the rows less one (at most 128); then the
// data sub-blocks as they stand in a file.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "codecs/decode_notices.h"
#include "codecs/lzw_decoder.h"
#include "fuzz_input.h"

namespace {

struct Shape {
    int root_bits;
    bool interlaced, cancel, stream;
    unsigned width, rows;
};

struct Outcome {
    codecs::DecodeStatus status;
    std::int64_t read_to;
    std::string output;
    std::vector<std::string> boxes;   // "caption: text" of each question and message, in order
};

void record(const codecs::Notice& n, std::vector<std::string>& boxes) { boxes.push_back(n.caption + ": " + n.text); }

// Asks every question (answered as the shape says), then records the messages.
codecs::DecodeStatus settle(codecs::LzwDecoder& decoder, codecs::DecodeReport r, const Shape& shape,
                            std::vector<std::string>& boxes)
{
    while (r.status == codecs::DecodeStatus::unknown_code) {
        record(codecs::unknown_code_question(r), boxes);
        r = shape.cancel ? decoder.cancel() : decoder.go_on();
    }
    for (const codecs::Notice& n : codecs::decode_notices(r, "input")) record(n, boxes);
    return r.status;
}

Outcome decode_once(const Shape& shape, const std::string& input_path, codecs::LzwDecoder& decoder, bool quick)
{
    Outcome o;
    decoder.set_quick_loop(quick);
    platform::File in = platform::File::open_read(input_path);
    in.skip(4);
    if (shape.stream) {
        const std::string out_path = fuzzing::input_path(quick ? ".quick" : ".step");
        {
            platform::File out = platform::File::create(out_path);
            std::array<std::uint8_t, codecs::RowSink::stream_row_bytes> row{};
            codecs::RowSink sink = codecs::RowSink::stream(row.data(), out);
            o.status = settle(decoder, decoder.decode(in, sink, shape.root_bits), shape, o.boxes);
        }
        o.output = platform::read_whole_file(out_path).value_or("<unreadable>");
    } else {
        // Stride and spare rows as the GIF reader allocates them.
        const std::size_t stride = (shape.width + 3) / 4 * 4;
        o.output.assign(stride * (shape.rows + 10), '\0');
        auto* base = reinterpret_cast<std::uint8_t*>(o.output.data());
        codecs::RowSink sink = codecs::RowSink::image(base, shape.width, shape.rows, stride, shape.interlaced);
        o.status = settle(decoder, decoder.decode(in, sink, shape.root_bits), shape, o.boxes);
    }
    o.read_to = in.tell();
    return o;
}

void expect_same(const Outcome& quick, const Outcome& step, int run)
{
    const char* what = nullptr;
    if (quick.status != step.status) what = "status";
    else if (quick.read_to != step.read_to) what = "reading position";
    else if (quick.boxes != step.boxes) what = "messages";
    else if (quick.output != step.output) what = "output";
    if (!what) return;
    std::fprintf(stderr, "decoding %d: the quick loop and the general step differ in %s\n", run, what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4) return 0;
    Shape shape;
    shape.root_bits = (data[0] & 7) + 1;
    shape.interlaced = (data[0] & 0x08) != 0;
    shape.cancel = (data[0] & 0x10) != 0;
    shape.stream = (data[0] & 0x20) != 0;
    shape.width = (data[1] | (data[2] & 0x03) << 8) + 1u;
    shape.rows = (data[3] & 0x7F) + 1u;
    const std::string path = fuzzing::write_input(data, size, ".lzw");

    // Fresh decoders for every input: what one input leaves must not decide
    // how the next decodes.
    Outcome quick[2], step[2];
    auto decode_twice = [&](bool with_quick_loop, Outcome* out) {
        const auto decoder = std::make_unique<codecs::LzwDecoder>();
        for (int run = 0; run < 2; ++run) out[run] = decode_once(shape, path, *decoder, with_quick_loop);
    };
    {
        std::jthread quick_thread(decode_twice, true, quick);
        std::jthread step_thread(decode_twice, false, step);
    }
    for (int run = 0; run < 2; ++run) expect_same(quick[run], step[run], run + 1);
    return 0;
}
