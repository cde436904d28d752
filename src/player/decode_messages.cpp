/*
 * Runs codec operations for the player and shows what they report as message boxes. The codecs
 * return results and notices without asking anyone; the functions here show those through
 * show_notice and pass back a plain status or picture. Only an unknown code needs the user's
 * answer, which settle_decoding feeds back into the decoder.
 */
#include "player/decode_messages.h"

#include "codecs/bmp_file.h"
#include "codecs/decode_notices.h"
#include "platform/message_box.h"

namespace player {

platform::Answer show_notice(const codecs::Notice& n) { return platform::message_box(n.text, n.caption, n.style); }

namespace {

platform::Answer show(const codecs::Notice& n) { return show_notice(n); }

} // namespace

void show_loader_error(std::string_view label, std::string_view file_name)
{
    show(codecs::loader_notice(label, file_name));
}

codecs::StartResult read_stream_start(codecs::GifDecoder& decoder, platform::File& file, std::string_view file_name,
                                      codecs::ImageInfo& image, const codecs::MarkerSearch& search)
{
    const codecs::StreamStart start = decoder.read_stream_start(file, image, search);
    // Only a failed start has an error to show; other results go back silently, so the caller must
    // still compare with ready.
    if (start.result == codecs::StartResult::failed) show_loader_error(start.error, file_name);
    return start.result;
}

codecs::DecodeStatus settle_decoding(codecs::LzwDecoder& decoder, codecs::DecodeReport report,
                                     std::string_view file_name)
{
    // Each answer yields a new report, which may hold another unknown code, so the question
    // repeats until the status is something else. Any answer but Cancel goes on. The closing
    // notices are built from the last report only.
    while (report.status == codecs::DecodeStatus::unknown_code)
        report = show(codecs::unknown_code_question(report)) != platform::Answer::cancel ? decoder.go_on()
                                                                                          : decoder.cancel();
    for (const codecs::Notice& n : codecs::decode_notices(report, file_name)) show(n);
    return report.status;
}

codecs::DecodeStatus decode_image(codecs::GifDecoder& decoder, platform::File& file, std::string_view file_name,
                                  const codecs::ImageDescriptor& descriptor, codecs::ImageInfo& image)
{
    // The LZW decoder passed along must belong to the decoder that made the report, because go_on
    // and cancel act on its unfinished decoding.
    return settle_decoding(decoder.lzw(), decoder.decode_image(file, descriptor, image), file_name);
}

codecs::Picture show_picture(codecs::GifDecoder& decoder, codecs::ImageInfo& image, std::string_view file_name,
                             codecs::ShowOptions options)
{
    codecs::Picture picture = decoder.show_image(image, options);
    // The picture is returned even without a bitmap, so callers have to test has_bitmap before
    // using it.
    if (!picture.has_bitmap()) show(codecs::display_failed_notice(file_name));
    return picture;
}

bool load_bmp_picture(std::string_view name, codecs::ImageInfo& image)
{
    const codecs::BmpResult r = codecs::load_bmp(name, image);
    // Lack of memory is the only failure shown here; any other gives false without a box.
    if (r == codecs::BmpResult::no_memory) show(codecs::no_memory_notice());
    return r == codecs::BmpResult::loaded;
}

bool capture_picture(const platform::Surface& bitmap, codecs::CapturedImage& out)
{
    switch (codecs::capture_bitmap(bitmap, out)) {
    case codecs::CaptureResult::captured: return true;
    case codecs::CaptureResult::no_memory: show(codecs::no_memory_notice()); return false;
    case codecs::CaptureResult::no_bits: show(codecs::no_bits_notice()); return false;
    }
    return false;
}

} // namespace player
