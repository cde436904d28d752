// Decodes every input twice, once with the quick loop and once through the
// general step alone, and stops on the first difference in what the two
// leave: the pixel buffer (or the bytes a stream wrote), the status, where
// the reader stands, and the messages with their order. Each way decodes the
// input two times running on its own tables, so the second decoding meets
// what the first left behind, as in a program that shows many pictures.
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
#include <vector>

#include "codecs/lzw_decoder.h"
#include "fuzz_input.h"

namespace {

struct Shape {
    int root_bits;
    bool interlaced, cancel, stream;
    unsigned width, rows;
};

struct Tables {
    codecs::LzwTable table;
    codecs::LzwDecoder::BlockBuffer block;
    codecs::LzwShortcuts shortcuts;
    std::array<std::uint8_t, codecs::RowSink::stream_row_bytes> stream_row;
};

struct Outcome {
    codecs::DecodeStatus status;
    std::int64_t read_to;
    std::string output;
    std::vector<std::string> boxes;
};

std::vector<std::string>* recorded = nullptr;
bool answer_cancel = false;

void install_box_handler()
{
    static const bool once = [] {
        platform::set_box_handler([](const platform::BoxRecord& b) {
            if (recorded) recorded->push_back(b.caption + ": " + b.text);
            return answer_cancel ? platform::Answer::cancel : platform::Answer::ok;
        });
        return true;
    }();
    (void)once;
}

Outcome decode_once(const Shape& shape, const std::string& input_path, Tables& t, bool quick)
{
    Outcome o;
    recorded = &o.boxes;
    answer_cancel = shape.cancel;
    codecs::LzwDecoder decoder(t.table, t.block, t.shortcuts);
    decoder.set_quick_loop(quick);
    platform::File in = platform::File::open_read(input_path);
    in.skip(4);
    if (shape.stream) {
        const std::string out_path = fuzzing::input_path(quick ? ".quick" : ".step");
        {
            platform::File out = platform::File::create(out_path);
            codecs::RowSink sink = codecs::RowSink::stream(t.stream_row.data(), out);
            o.status = decoder.decode(in, sink, shape.root_bits);
        }
        o.output = platform::read_whole_file(out_path).value_or("<unreadable>");
    } else {
        // Stride and spare rows as the GIF reader allocates them.
        const std::size_t stride = (shape.width + 3) / 4 * 4;
        o.output.assign(stride * (shape.rows + 10), '\0');
        auto* base = reinterpret_cast<std::uint8_t*>(o.output.data());
        codecs::RowSink sink = codecs::RowSink::image(base, shape.width, shape.rows, stride, shape.interlaced);
        o.status = decoder.decode(in, sink, shape.root_bits);
    }
    o.read_to = in.tell();
    recorded = nullptr;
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
    install_box_handler();
    Shape shape;
    shape.root_bits = (data[0] & 7) + 1;
    shape.interlaced = (data[0] & 0x08) != 0;
    shape.cancel = (data[0] & 0x10) != 0;
    shape.stream = (data[0] & 0x20) != 0;
    shape.width = (data[1] | (data[2] & 0x03) << 8) + 1u;
    shape.rows = (data[3] & 0x7F) + 1u;
    const std::string path = fuzzing::write_input(data, size, ".lzw");

    static const std::unique_ptr<Tables> quick_tables = std::make_unique<Tables>();
    static const std::unique_ptr<Tables> step_tables = std::make_unique<Tables>();
    *quick_tables = Tables{};
    *step_tables = Tables{};
    for (int run = 1; run <= 2; ++run) {
        const Outcome quick = decode_once(shape, path, *quick_tables, true);
        const Outcome step = decode_once(shape, path, *step_tables, false);
        expect_same(quick, step, run);
    }
    return 0;
}
