/*
 * Produces a surface from a picture file, or nothing. The file's name alone chooses the path: a
 * BMP name goes to the BMP loader, while any other name is walked as a GIF stream, block by block,
 * until its first image is decoded. Both paths hold the size against the same pixel limit before a
 * bitmap is made.
 */
#include "composer/thumbnail_reader.h"

#include "codecs/bmp_file.h"
#include "codecs/gif_decoder.h"
#include "codecs/gif_reader.h"
#include "codecs/picture.h"

#include "platform/file.h"

#include <memory>

namespace composer {

namespace {

// Zero and negative sizes count as too large, so callers need one test. The limit itself passes:
// 4096 x 4096 is accepted, 4097 x 4096 is not.
bool too_large(long long width, long long height) { return width <= 0 || height <= 0 || width * height > thumbnail_max_pixels; }

std::optional<platform::Surface> read_bmp(const std::string& path)
{
    auto image = std::make_unique<codecs::ImageInfo>();
    if (codecs::load_bmp(path, *image) != codecs::BmpResult::loaded) return std::nullopt;
    // A BMP height is negative when its rows are stored top-down. It is widened before the sign is
    // dropped, since negating the smallest 32-bit value would overflow.
    if (too_large(image->header.width, image->header.height < 0 ? -static_cast<long long>(image->header.height)
                                                                  : image->header.height))
        return std::nullopt;
    platform::Surface bitmap = codecs::make_device_bitmap(*image);
    if (bitmap.empty()) return std::nullopt;
    return bitmap;
}

std::optional<platform::Surface> read_gif(const std::string& path)
{
    using namespace codecs;
    platform::File file = platform::File::open_read(path);
    if (!file) return std::nullopt;
    auto decoder = std::make_unique<GifDecoder>();
    auto image = std::make_unique<ImageInfo>();
    // No search for a card after a marker: a thumbnail is a picture file.
    if (decoder->read_stream_start(file, *image).result != StartResult::ready) return std::nullopt;

    for (int blocks = 0; blocks < thumbnail_max_blocks; ++blocks) {
        const auto byte = read_block_byte(file);
        if (!byte || *byte == gif_trailer) return std::nullopt;
        if (*byte == extension_introducer) {
            const auto label = read_block_byte(file);
            if (!label) return std::nullopt;
            // The values of a graphic control are not kept; the call only moves the file past the
            // block.
            if (*label == graphic_control_label) {
                if (!read_graphic_control(file)) return std::nullopt;
            } else if (!skip_sub_blocks(file)) {
                return std::nullopt;
            }
            continue;
        }
        if (*byte != image_separator) return std::nullopt;
        ImageDescriptor descriptor;
        if (!read_image_descriptor(file, descriptor)) return std::nullopt;
        // Checked before decoding, so an oversized descriptor costs no decoding work.
        if (too_large(descriptor.width(), descriptor.height())) return std::nullopt;
        DecodeReport report = decoder->decode_image(file, descriptor, *image);
        // An unknown code would ask whether to go on; a thumbnail does not ask.
        while (report.status == DecodeStatus::unknown_code) report = decoder->cancel();
        if (!has_picture(report.status)) return std::nullopt;
        Picture picture = decoder->show_image(*image, ShowOptions{.without_palette = true});
        if (!picture.has_bitmap()) return std::nullopt;
        // A member of a local is not moved implicitly on return, hence the explicit move.
        return std::move(picture.bitmap);
    }
    return std::nullopt;
}

} // namespace

std::optional<platform::Surface> read_thumbnail_picture(const std::string& path)
{
    return codecs::is_bmp_name(path) ? read_bmp(path) : read_gif(path);
}

} // namespace composer
