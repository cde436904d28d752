#include "cardfile/palette_load.h"

#include "codecs/decode_notices.h"
#include "codecs/palette_file.h"
#include "platform/message_box.h"

namespace cardfile {

bool load_card_palette(codecs::GifDecoder& decoder, std::string_view path, const codecs::MarkerSearch& search)
{
    std::string_view error;
    const codecs::PaletteFileResult loaded = codecs::load_palette_file(decoder, path, error, search);
    codecs::Notice notice;
    switch (loaded) {
    case codecs::PaletteFileResult::loaded: return true;
    case codecs::PaletteFileResult::unreadable: return false;
    case codecs::PaletteFileResult::not_256: notice = codecs::colour_count_notice(path); break;
    case codecs::PaletteFileResult::failed: notice = codecs::loader_notice(error, path); break;
    }
    platform::message_box(notice.text, notice.caption, notice.style);
    return loaded == codecs::PaletteFileResult::not_256;
}

} // namespace cardfile
