#include "cardfile/include_file.h"

#include <array>
#include <memory>
#include <string>

#include "cardfile/build_card.h"
#include "cardfile/card_format.h"
#include "cardfile/card_reader.h"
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

platform::File open_source(const CardBuild& build, std::string_view name)
{
    platform::File in;
    if (build.is_source_file(name)) in = platform::File::open_read(build.source_path(name));
    if (!in) platform::message_box(error_opening_file, name, platform::box::ok);
    return in;
}

// Copies the file's bytes, without length bytes, up to `limit` bytes.
void copy_bytes(CardOutput& out, platform::File& in, std::int64_t limit)
{
    std::array<char, 255> chunk{};
    while (limit != 0) {
        std::size_t want = chunk.size();
        if (limit > 0 && static_cast<std::int64_t>(want) > limit) want = static_cast<std::size_t>(limit);
        const std::size_t got = in.read(chunk.data(), want);
        if (got == 0) break;
        out.write_bytes(chunk.data(), got);
        if (limit > 0) limit -= static_cast<std::int64_t>(got);
    }
}

int copy_file_into_card(CardBuild& build, std::string_view name, bool up_to_marker)
{
    platform::File in = open_source(build, name);
    if (!in) return 0;
    std::int64_t limit = -1;   // the whole file
    if (up_to_marker) {
        if (const auto end = find_marker_end(in)) limit = *end;
        in.seek(0);
    }
    copy_bytes(build.output(), in, limit);
    return 1;
}

// The file's bytes in sub-blocks of up to 255 bytes, then the terminator.
void write_sub_blocks(CardOutput& out, platform::File& in)
{
    std::array<char, 255> chunk{};
    while (const std::size_t got = in.read(chunk.data(), chunk.size())) {
        out.write_byte(static_cast<std::uint8_t>(got));
        out.write_bytes(chunk.data(), got);
    }
    out.write_byte(0);
}

int embed_file(CardBuild& build, std::string_view name, bool compress)
{
    CardOutput& out = build.output();
    const std::string_view extension = name.size() >= 3 ? name.substr(name.size() - 3) : name;
    if (!is_safe_tag(extension)) {
        platform::message_box(bad_file_tag, name, platform::box::ok);
        return 0;
    }
    platform::File in = open_source(build, name);
    if (!in) return 0;
    // The player would refuse to unpack it, alone or with the files before
    // it: the card is not built.
    BuildState& limits_state = build.state();
    if (in.size() > limits_state.limits.per_file ||
        limits_state.embedded_bytes + in.size() > limits_state.limits.per_card) {
        platform::message_box(file_too_large_text, name, platform::box::ok | platform::box::icon_stop);
        return 0;
    }
    limits_state.embedded_bytes += in.size();
    std::string tag(extension);
    // The reader knows compressed data by a lower-case first letter; an
    // extension that begins with a digit has none, so it travels as it is.
    if (compress && !(tag[0] >= 'A' && tag[0] <= 'Z') && !(tag[0] >= 'a' && tag[0] <= 'z')) compress = false;
    if (!compress) {
        if (tag[0] >= 'a' && tag[0] <= 'z') tag[0] = static_cast<char>(tag[0] - 'a' + 'A');
        out.write_card_block(tag, std::nullopt);
        build.show_status("including: " + std::string(name));
        write_sub_blocks(out, in);
        return 1;
    }
    if (tag[0] >= 'A' && tag[0] <= 'Z') tag[0] = static_cast<char>(tag[0] - 'A' + 'a');
    out.write_screen_once();
    const std::int64_t block_at = out.offset();
    std::string title = "compressing: " + std::string(name);
    codecs::ProgressLine progress{[&title] { return title; },
                                  [&title, &build](const std::string& text) {
                                      title = text;
                                      build.show_status(title);
                                  }};
    // Compression never makes a card bigger: a file whose LZW form is not
    // smaller than its stored form travels stored (tag in upper case).
    const std::int64_t size = in.size();
    const std::int64_t stored = stored_form_size(size);
    const auto write_stored = [&] {
        tag[0] = static_cast<char>(tag[0] - 'a' + 'A');
        out.write_card_block(tag, std::nullopt);
        write_sub_blocks(out, in);
    };

    // The encoded form made ahead, when it was made from the file as it is:
    // its size is known before anything is written.
    const std::shared_ptr<const EncodedFile> encoded = build.take_encoded(build.source_path(name));
    if (encoded && encoded->input_size == size) {
        build.state().progress->advance(encoded->reads, progress);
        build.show_status({});   // the title line shows the playlist again
        if (!encoded->shrinks || static_cast<std::int64_t>(encoded->stream.size()) >= stored) {
            write_stored();
            return 1;
        }
        out.write_card_block(tag, std::nullopt);
        out.write_bytes(encoded->stream.data(), encoded->stream.size());
        return 1;
    }

    out.write_card_block(tag, std::nullopt);
    BuildState& state = build.state();
    if (!state.encoder) state.encoder = std::make_unique<codecs::LzwEncoder>();
    codecs::FileSink sink(out.file());
    state.encoder->encode(in, sink, state.progress, &progress);
    build.show_status({});   // the title line shows the playlist again
    const std::int64_t packed = out.offset() - block_at - static_cast<std::int64_t>(card_block_head_size);
    if (packed < stored) return 1;
    if (!out.file().seek(block_at) || !in.seek(0)) {
        out.write_failed = true;
        return 0;
    }
    write_stored();
    if (!out.file().truncate(out.offset())) out.write_failed = true;
    return 1;
}

} // namespace

int include_file(CardBuild& build, std::string_view name, IncludeMode mode, bool up_to_marker, std::uint16_t delay)
{
    switch (mode) {
    case IncludeMode::copy:
        if (ends_in_gif(name)) {
            build.show_status("including: " + std::string(name));
            platform::File in = open_source(build, name);
            if (!in) return 0;
            return merge_gif(build.output(), in, name, delay) ? 1 : 0;
        }
        return copy_file_into_card(build, name, up_to_marker);
    case IncludeMode::embed:
        return embed_file(build, name, false);
    case IncludeMode::compressed:
        build.show_status("compressing: " + std::string(name));
        return embed_file(build, name, !build.state().preview);
    }
    return 0;
}

} // namespace cardfile
