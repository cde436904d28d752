/*
 * Turns one image file into numbered BMP files in a directory. decode_command checks the arguments
 * and the source, then either loads a BMP as a single picture or walks the blocks of a GIF stream.
 * Both paths end in write_picture, which makes the bitmap, captures its pixels and charges the
 * file's size to a budget shared by the whole run. The exit code depends on the first picture and
 * on that budget, not on how many pictures followed.
 */
#include "player/decode_command.h"

#include <memory>
#include <string>

#include "codecs/bmp_file.h"
#include "codecs/decode_notices.h"
#include "codecs/gif_decoder.h"
#include "player/decode_messages.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/message_box.h"

namespace player {

using codecs::ImageInfo;

namespace {

// What a run may still write.
struct OutputBudget {
    // Bytes still allowed; write_picture lowers it before each file is written.
    std::int64_t left = 0;
    bool reached = false;
};

// Writes one picture as DIR/<number>.bmp; false when nothing was written.
bool write_picture(codecs::GifDecoder& decoder, ImageInfo& image, const std::string& source, const std::string& dir,
                   int number, OutputBudget& budget)
{
    const codecs::Picture picture = show_picture(decoder, image, source);
    if (!picture.has_bitmap()) return false;
    codecs::CapturedImage captured;
    if (!capture_picture(picture.bitmap, captured)) return false;
    const std::string out = dir + "/" + std::to_string(number) + ".bmp";
    // The 54 bytes of BMP headers count as well: with 30000 image bytes the file needs 30054, so a
    // budget of 30053 refuses it.
    const std::int64_t bytes = 54 + static_cast<std::int64_t>(captured.image_bytes);
    if (bytes > budget.left) {
        // Remembered apart from the return value, because passing the cap fails the run even when
        // earlier pictures were written.
        budget.reached = true;
        platform::message_box(decode_cap_text, out, platform::box::ok);
        return false;
    }
    budget.left -= bytes;
    if (!write_bmp_file(out, captured)) {
        platform::message_box("Unable to write " + out, "Vorlin", platform::box::ok);
        return false;
    }
    return true;
}

// Every image of a GIF stream in order; returns how many were written
// before the first image that could not be.
int decode_gif(codecs::GifDecoder& decoder, const std::string& source, const std::string& dir, bool& first_ok,
               OutputBudget& budget)
{
    using namespace codecs;
    platform::File file = platform::File::open_read(source);
    if (!file) {
        show_loader_error(loader_error::unable_to_open, source);
        return 0;
    }
    auto image = std::make_unique<ImageInfo>();
    // A failed start has already been shown by read_stream_start, so nothing more is said here.
    if (read_stream_start(decoder, file, source, *image) != StartResult::ready) return 0;

    int written = 0;
    for (;;) {
        const auto byte = read_block_byte(file);
        // Running out of data ends the loop as quietly as the trailer does; pictures already
        // written still count.
        if (!byte || *byte == gif_trailer) break;
        if (*byte == extension_introducer) {
            const auto label = read_block_byte(file);
            if (!label) break;
            if (*label == graphic_control_label) {
                if (!read_graphic_control(file)) break;
            } else if (!skip_sub_blocks(file)) {
                // Other extensions are passed over by their sub-blocks, which brings the file to
                // the next block's first byte.
                break;
            }
            continue;
        }
        if (*byte != image_separator) {
            show_loader_error(loader_error::unknown_block, source);
            break;
        }
        ImageDescriptor descriptor;
        if (!read_image_descriptor(file, descriptor)) {
            show_loader_error(loader_error::image_descriptor_length, source);
            break;
        }
        const DecodeStatus status = decode_image(decoder, file, source, descriptor, *image);
        if (!has_picture(status)) break;
        // The number is one more than the pictures written so far, and a failure ends the loop, so
        // file names run from 1 without gaps.
        if (!write_picture(decoder, *image, source, dir, written + 1, budget)) break;
        if (++written == 1) first_ok = true;
        // After a broken code stream the file is inside the image data.
        if (status != DecodeStatus::complete && status != DecodeStatus::oversized) break;
    }
    return written;
}

} // namespace

int decode_command(const std::vector<std::string>& args, std::int64_t output_cap)
{
    if (args.size() != 2) {
        platform::message_box("Usage: vorlin --decode IMAGE DIR", "Vorlin", platform::box::ok);
        return 2;
    }
    const std::string& source = args[0];
    if (!platform::is_regular_file(platform::resolve_path(source))) {
        show_loader_error(codecs::loader_error::unable_to_open, source);
        return 1;
    }
    const std::string& dir = args[1];
    platform::create_directories(dir);

    OutputBudget budget{output_cap, false};
    bool first_ok = false;
    // Needed for a BMP source too, since write_picture shows every picture through a decoder.
    const auto decoder = std::make_unique<codecs::GifDecoder>();
    if (codecs::is_bmp_name(source)) {
        auto image = std::make_unique<ImageInfo>();
        if (load_bmp_picture(source, *image)) first_ok = write_picture(*decoder, *image, source, dir, 1, budget);
    } else {
        decode_gif(*decoder, source, dir, first_ok, budget);
    }
    // A GIF whose first picture was written and whose third is broken still gives 0; reaching the
    // cap at the third gives 1.
    return first_ok && !budget.reached ? 0 : 1;
}

} // namespace player
