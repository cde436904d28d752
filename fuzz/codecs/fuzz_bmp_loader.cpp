// Loads a BMP file as a picture and as a card's palette file, shows it, and
// writes its capture back as a BMP file.

#include <memory>

#include "codecs/bmp_file.h"
#include "codecs/gif_decoder.h"
#include "codecs/palette_file.h"
#include "codecs/picture.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::answer_boxes_ok();
    const std::string path = fuzzing::write_input(data, size, ".bmp");
    auto image = std::make_unique<codecs::ImageInfo>();
    const auto decoder = std::make_unique<codecs::GifDecoder>();
    if (codecs::load_bmp(path, *image) == codecs::BmpResult::loaded) {
        // Both sides are widened to 64 bits before multiplying, so the product cannot wrap. A
        // negative height counts by its size, and widening before the minus keeps -2147483648
        // defined.
        const std::uint64_t w = static_cast<std::uint32_t>(image->header.width);
        const std::uint64_t h = static_cast<std::uint32_t>(image->header.height < 0 ? -static_cast<std::int64_t>(image->header.height) : image->header.height);
        // Limits the work for one input: 1024 x 1024 is still shown, 1025 x 1024 is not.
        if (w * h <= (1u << 20)) {
            const codecs::Picture picture = decoder->show_image(*image);
            if (picture.has_bitmap()) {
                codecs::CapturedImage captured;
                if (codecs::capture_bitmap(picture.bitmap, captured) == codecs::CaptureResult::captured)
                    codecs::write_bmp_file(fuzzing::input_path(".out.bmp"), captured);
            }
        }
    }
    // Runs on the same file even when the picture loader refused it, with the decoder that may
    // just have shown the picture. The outcome is ignored.
    std::string_view error;
    codecs::load_palette_file(*decoder, path, error);
    return 0;
}
