// Encodes every input with the reference chain walk and with the encoder,
// to a file and to memory, and stops on the first difference; the memory
// encoding runs twice on one encoder, so the second meets the table the
// first left behind.
// A third encoding gives up part way and must leave the start of the same
// stream with every read counted. The stream must decode to the input.
//
// Input: bytes 0 and 1 (little-endian) say where the third encoding gives
// up, in 64ths of the whole stream's length; the rest is the file.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "codecs/lzw_decoder.h"
#include "codecs/lzw_encoder.h"
#include "fuzz_input.h"
#include "lzw_reference.h"

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_lzw_encoder: %s\n", what);
    std::abort();
}

// With no encoder, the reference chain walk.
std::string encode_to_file(const std::string& in_path, codecs::LzwEncoder* encoder)
{
    const std::string out_path = fuzzing::input_path(".lzw");
    {
        platform::File in = platform::File::open_read(in_path);
        platform::File out = platform::File::create(out_path);
        if (encoder) {
            codecs::FileSink sink(out);
            encoder->encode(in, sink);
        } else {
            lzw_reference::encode_chain_walk(in, out);
        }
    }
    return platform::read_whole_file(out_path).value_or("");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    const unsigned give_up_64ths = data[0] | data[1] << 8;
    const std::string path = fuzzing::write_input(data + 2, size - 2, ".bin");
    const std::size_t reads = (size - 2 + 255) / 256 + 1;

    const std::string walked = encode_to_file(path, nullptr);
    const auto encoder = std::make_unique<codecs::LzwEncoder>();
    if (encode_to_file(path, encoder.get()) != walked) fail("hashed file stream differs");
    for (int round = 0; round < 2; ++round) {
        platform::File in = platform::File::open_read(path);
        std::vector<std::uint8_t> out;
        codecs::MemorySink sink(out);
        const codecs::EncodeResult r = encoder->encode(in, sink);
        if (r.reads != reads) fail("reads miscounted");
        if (!r.finished || std::string(out.begin(), out.end()) != walked) fail("memory stream differs");
    }
    {
        const std::size_t give_up_at = walked.size() * give_up_64ths / 64;
        platform::File in = platform::File::open_read(path);
        std::vector<std::uint8_t> out;
        codecs::MemorySink sink(out, give_up_at);
        const codecs::EncodeResult r = encoder->encode(in, sink);
        const bool finished = r.finished;
        if (r.reads != reads) fail("reads miscounted after giving up");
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
        const auto decoder = std::make_unique<codecs::LzwDecoder>();
        if (decoder->decode_stream(in, out).status != codecs::DecodeStatus::complete) fail("stream does not decode");
    }
    const std::string decoded = platform::read_whole_file(decoded_path).value_or("<unreadable>");
    if (decoded != std::string(reinterpret_cast<const char*>(data + 2), size - 2)) fail("round trip differs");
    return 0;
}
