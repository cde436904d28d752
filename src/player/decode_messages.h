#pragma once
// Where the player turns what the codecs report into message boxes: the
// loader errors ("... error in : CARD" under "GIF Loader"), a broken code
// stream, a picture that cannot be had or shown. Boxes come in the order the
// decoding met the faults; an unknown code asks whether to go on.

#include <string_view>

#include "codecs/bmp_file.h"
#include "codecs/decode_notices.h"
#include "codecs/decode_status.h"
#include "codecs/gif_decoder.h"
#include "codecs/lzw_decoder.h"
#include "codecs/picture.h"
#include "platform/file.h"
#include "platform/message_box.h"
#include "platform/surface.h"

namespace player {

// Shows one notice; its answer.
platform::Answer show_notice(const codecs::Notice& notice);

// "<label> error in : <file_name>" under "GIF Loader".
void show_loader_error(std::string_view label, std::string_view file_name);

// The start of a stream (header, marker search, descriptor, global table),
// showing its loader error when it fails.
codecs::StartResult read_stream_start(codecs::GifDecoder& decoder, platform::File& file, std::string_view file_name,
                                      codecs::ImageInfo& image, const codecs::MarkerSearch& search = {});

// Shows what `report` says, asking about every unknown code on the way
// (OK goes on with `decoder`, Cancel ends the decoding as cancelled);
// returns how the decoding ended.
codecs::DecodeStatus settle_decoding(codecs::LzwDecoder& decoder, codecs::DecodeReport report,
                                     std::string_view file_name);

// Decodes the image whose descriptor was just read, with its messages.
codecs::DecodeStatus decode_image(codecs::GifDecoder& decoder, platform::File& file, std::string_view file_name,
                                  const codecs::ImageDescriptor& descriptor, codecs::ImageInfo& image);

// Shows a picture with the decoder's palettes; when no bitmap can be made
// says "Display of above file failed." under the file name.
codecs::Picture show_picture(codecs::GifDecoder& decoder, codecs::ImageInfo& image, std::string_view file_name,
                             codecs::ShowOptions options = {});

// Loads a BMP file; says "1 Insufficient memory for image" when its pixels
// cannot be had. True when loaded.
bool load_bmp_picture(std::string_view name, codecs::ImageInfo& image);

// Captures a surface as a 24-bit image; says "1 Insufficient memory for
// image" when there is no buffer and "Unable to get image bits" for an empty
// surface. True when captured.
bool capture_picture(const platform::Surface& bitmap, codecs::CapturedImage& out);

} // namespace player
