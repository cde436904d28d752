// Walks a GIF stream as the player does: header (with a marker search),
// blocks, images decoded and shown; an input starting with 'S' is instead an
// embedded file's code stream unpacked through 512-byte rows.

#include <cstring>
#include <memory>

#include "codecs/decode_notices.h"
#include "codecs/gif_decoder.h"
#include "codecs/lzw_decoder.h"
#include "codecs/picture.h"
#include "fuzz_input.h"

namespace {

// A tiny stand-in for the card reader's marker search: "MK" then a 0 byte.
bool find_marker(platform::File& file)
{
    std::uint8_t window[3] = {};
    while (auto b = file.read_byte()) {
        window[0] = window[1];
        window[1] = window[2];
        window[2] = *b;
        if (window[0] == 'M' && window[1] == 'K' && window[2] == 0) return true;
    }
    return false;
}

void walk_gif(const std::string& path)
{
    platform::File file = platform::File::open_read(path);
    if (!file) return;
    auto image = std::make_unique<codecs::ImageInfo>();
    const auto decoder = std::make_unique<codecs::GifDecoder>();
    const codecs::StartResult start = decoder->read_stream_start(file, *image, find_marker).result;
    if (start != codecs::StartResult::ready && start != codecs::StartResult::ready_after_marker) return;
    for (int blocks = 0; blocks < 10000; ++blocks) {
        const auto byte = codecs::read_block_byte(file);
        if (!byte || *byte == codecs::gif_trailer) return;
        if (*byte == codecs::extension_introducer) {
            const auto label = codecs::read_block_byte(file);
            if (!label) return;
            if (*label == codecs::graphic_control_label) {
                if (!codecs::read_graphic_control(file)) return;
            } else if (!codecs::skip_sub_blocks(file)) {
                return;
            }
            continue;
        }
        if (*byte != codecs::image_separator) return;
        codecs::ImageDescriptor d;
        if (!codecs::read_image_descriptor(file, d)) return;
        codecs::DecodeReport r = decoder->decode_image(file, d, *image);
        // An unknown code is answered OK, which keeps the decoder going: the
        // longer path.
        while (r.status == codecs::DecodeStatus::unknown_code) r = decoder->go_on();
        codecs::decode_notices(r, path);
        if (!codecs::has_picture(r.status)) return;
        // Showing makes a 32-bit surface; keep that to pictures of sane size.
        if (std::uint64_t{d.width()} * d.height() <= (1u << 20)) decoder->show_image(*image);
        image->pixels.release();
    }
}

void unpack_stream(const std::string& path)
{
    platform::File in = platform::File::open_read(path);
    in.skip(1);
    platform::File out = platform::File::open_read_write("/dev/null");   // a sink, never replaced
    const auto decoder = std::make_unique<codecs::LzwDecoder>();
    codecs::DecodeReport r = decoder->decode_stream(in, out);
    while (r.status == codecs::DecodeStatus::unknown_code) r = decoder->go_on();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzing::write_input(data, size, ".gif");
    if (size > 0 && data[0] == 'S')
        unpack_stream(path);
    else
        walk_gif(path);
    return 0;
}
