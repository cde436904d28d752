#include "cardfile/include_file.h"

#include <array>
#include <string>

#include "cardfile/build_state.h"
#include "cardfile/card_format.h"
#include "cardfile/card_reader.h"
#include "cardfile/card_writer.h"
#include "cardfile/encode_pool.h"
#include "cardfile/gif_merge.h"
#include "cardfile/marker_search.h"
#include "cardfile/unpack_limits.h"
#include "codecs/lzw_encoder.h"
#include "platform/file.h"
#include "platform/message_box.h"

namespace cardfile {

namespace {

bool ends_in_gif(std::string_view name)
{
    return name.size() >= 3 && name.substr(name.size() - 3) == "GIF";
}

platform::File open_source(std::string_view name)
{
    platform::File in;
    if (is_source_file(name)) in = platform::File::open_read(source_path(name));
    if (!in) platform::message_box(error_opening_file, name, platform::box::ok);
    return in;
}

// Copies the file's bytes, without length bytes, up to `limit` bytes.
void copy_bytes(platform::File& in, std::int64_t limit)
{
    std::array<char, 255> chunk{};
    while (limit != 0) {
        std::size_t want = chunk.size();
        if (limit > 0 && static_cast<std::int64_t>(want) > limit) want = static_cast<std::size_t>(limit);
        const std::size_t got = in.read(chunk.data(), want);
        if (got == 0) break;
        write_bytes(chunk.data(), got);
        if (limit > 0) limit -= static_cast<std::int64_t>(got);
    }
}

int copy_file_into_card(std::string_view name, bool up_to_marker)
{
    platform::File in = open_source(name);
    if (!in) return 0;
    std::int64_t limit = -1;   // the whole file
    if (up_to_marker) {
        if (const auto end = find_marker_end(in)) limit = *end;
        in.seek(0);
    }
    copy_bytes(in, limit);
    return 1;
}

// The file's bytes in sub-blocks of up to 255 bytes, then the terminator.
void write_sub_blocks(platform::File& in)
{
    std::array<char, 255> chunk{};
    while (const std::size_t got = in.read(chunk.data(), chunk.size())) {
        write_byte(static_cast<std::uint8_t>(got));
        write_bytes(chunk.data(), got);
    }
    write_byte(0);
}

int embed_file(std::string_view name, bool compress)
{
    const std::string_view extension = name.size() >= 3 ? name.substr(name.size() - 3) : name;
    if (!is_safe_tag(extension)) {
        platform::message_box(bad_file_tag, name, platform::box::ok);
        return 0;
    }
    platform::File in = open_source(name);
    if (!in) return 0;
    // The player would refuse to unpack it: the card is not built.
    if (in.size() > default_unpack_limits.per_file) {
        platform::message_box(file_too_large_text, name, platform::box::ok | platform::box::icon_stop);
        return 0;
    }
    std::string tag(extension);
    // The reader knows compressed data by a lower-case first letter; an
    // extension that begins with a digit has none, so it travels as it is.
    if (compress && !(tag[0] >= 'A' && tag[0] <= 'Z') && !(tag[0] >= 'a' && tag[0] <= 'z')) compress = false;
    if (!compress) {
        if (tag[0] >= 'a' && tag[0] <= 'z') tag[0] = static_cast<char>(tag[0] - 'a' + 'A');
        write_card_block(tag, std::nullopt);
        show_status("including: " + std::string(name));
        write_sub_blocks(in);
        return 1;
    }
    if (tag[0] >= 'A' && tag[0] <= 'Z') tag[0] = static_cast<char>(tag[0] - 'A' + 'a');
    write_screen_once();
    const std::int64_t block_at = output_offset();
    std::string title = "compressing: " + std::string(name);
    codecs::ProgressLine progress{[&title] { return title; },
                                  [&title](const std::string& text) {
                                      title = text;
                                      show_status(title);
                                  }};
    // Compression never makes a card bigger: a file whose LZW form is not
    // smaller than its stored form travels stored (tag in upper case).
    const std::int64_t size = in.size();
    const std::int64_t stored = stored_form_size(size);
    const auto write_stored = [&] {
        tag[0] = static_cast<char>(tag[0] - 'a' + 'A');
        write_card_block(tag, std::nullopt);
        write_sub_blocks(in);
    };

    // The encoded form made ahead, when it was made from the file as it is:
    // its size is known before anything is written.
    const std::shared_ptr<const EncodedFile> encoded = take_encoded(source_path(name));
    if (encoded && encoded->input_size == size) {
        codecs::advance_progress(encoded->reads, progress);
        show_status({});   // the title line shows the playlist again
        if (!encoded->shrinks || static_cast<std::int64_t>(encoded->stream.size()) >= stored) {
            write_stored();
            return 1;
        }
        write_card_block(tag, std::nullopt);
        write_bytes(encoded->stream.data(), encoded->stream.size());
        return 1;
    }

    write_card_block(tag, std::nullopt);
    const int result = codecs::lzw_encode_file(in, card_output().file(), progress);
    show_status({});   // the title line shows the playlist again
    if (!result) return 0;
    const std::int64_t packed = output_offset() - block_at - static_cast<std::int64_t>(card_block_head_size);
    if (packed < stored) return 1;
    CardOutput& out = card_output();
    if (!out.file().seek(block_at) || !in.seek(0)) {
        out.write_failed = true;
        return 0;
    }
    write_stored();
    if (!out.file().truncate(output_offset())) out.write_failed = true;
    return 1;
}

} // namespace

int include_file(std::string_view name, IncludeMode mode, bool up_to_marker, std::uint16_t delay)
{
    switch (mode) {
    case IncludeMode::copy:
        if (ends_in_gif(name)) {
            show_status("including: " + std::string(name));
            platform::File in = open_source(name);
            if (!in) return 0;
            return merge_gif(in, name, delay) ? 1 : 0;
        }
        return copy_file_into_card(name, up_to_marker);
    case IncludeMode::embed:
        return embed_file(name, false);
    case IncludeMode::compressed:
        show_status("compressing: " + std::string(name));
        return embed_file(name, !build_state().preview);
    }
    return 0;
}

} // namespace cardfile
