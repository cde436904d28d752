// Encodes every input with the chain walk and with the hashed search, to a
// file and to memory, and stops on the first difference; the memory
// encoding runs twice, so the second meets the table the first left behind.
// A third encoding gives up part way and must leave the start of the same
// stream with every read counted. The stream must decode to the input.
//
// Input: bytes 0 and 1 (little-endian) say where the third encoding gives
// up, in 64ths of the whole stream's length; the rest is the file.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "codecs/lzw_decoder.h"
#include "codecs/lzw_encoder.h"
#include "fuzz_input.h"

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_lzw_encoder: %s\n", what);
    std::abort();
}

std::string encode_to_file(const std::string& in_path, codecs::EncoderSearch search)
{
    const std::string out_path = fuzzing::input_path(".lzw");
    {
        platform::File in = platform::File::open_read(in_path);
        platform::File out = platform::File::create(out_path);
        codecs::lzw_encode_file(in, out, search);
    }
    return platform::read_whole_file(out_path).value_or("");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    fuzzing::answer_boxes_ok();
    const unsigned give_up_64ths = data[0] | data[1] << 8;
    const std::string path = fuzzing::write_input(data + 2, size - 2, ".bin");
    const std::size_t reads = (size - 2 + 255) / 256 + 1;

    const std::string walked = encode_to_file(path, codecs::EncoderSearch::chain_walk);
    if (encode_to_file(path, codecs::EncoderSearch::hashed) != walked) fail("hashed file stream differs");
    for (int round = 0; round < 2; ++round) {
        platform::File in = platform::File::open_read(path);
        std::vector<std::uint8_t> out;
        bool finished = false;
        if (codecs::lzw_encode_to_memory(in, out, SIZE_MAX, &finished) != reads) fail("reads miscounted");
        if (!finished || std::string(out.begin(), out.end()) != walked) fail("memory stream differs");
    }
    {
        const std::size_t give_up_at = walked.size() * give_up_64ths / 64;
        platform::File in = platform::File::open_read(path);
        std::vector<std::uint8_t> out;
        bool finished = false;
        if (codecs::lzw_encode_to_memory(in, out, give_up_at, &finished) != reads) fail("reads miscounted after giving up");
        const std::string kept(out.begin(), out.end());
        if (walked.compare(0, kept.size(), kept) != 0) fail("given-up stream is not the start of the whole one");
        if (finished ? kept != walked : kept.size() < give_up_at)
            fail("gave up too early or finished wrongly");
    }

    const std::string encoded_path = fuzzing::write_input(reinterpret_cast<const std::uint8_t*>(walked.data()),
                                                          walked.size(), ".lzw");
    const std::string decoded_path = fuzzing::input_path(".out");
    {
        platform::File in = platform::File::open_read(encoded_path);
        platform::File out = platform::File::create(decoded_path);
        if (codecs::lzw_decode_stream(in, out) != codecs::DecodeStatus::complete) fail("stream does not decode");
    }
    const std::string decoded = platform::read_whole_file(decoded_path).value_or("<unreadable>");
    if (decoded != std::string(reinterpret_cast<const char*>(data + 2), size - 2)) fail("round trip differs");
    return 0;
}
