/*
 * Reads the card's application blocks and unpacks the files in them. read_card_block_head leaves a
 * card block's stream just past the tag, where read_control_line or read_embedded_file goes on.
 * When content is refused on a first reading, the rest of the block is still passed over so that
 * the next one can be read, and a card that ends too early is reported as such. The FileTable
 * links the calls: it finds files by the start of their block or by number, and keeps the total of
 * unpacked bytes that the card's limit is measured against.
 */
#include "cardfile/card_reader.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "cardfile/card_format.h"
#include "cardfile/file_table.h"
#include "codecs/decode_notices.h"
#include "codecs/gif_reader.h"
#include "codecs/lzw_decoder.h"
#include "platform/message_box.h"

namespace cardfile {

namespace {

void stop_box(std::string_view text)
{
    platform::message_box(text, product_caption, platform::box::ok | platform::box::icon_stop);
}

// Copies the data of sub-blocks to `out` up to the terminator; false when
// the card ends first. A write that comes back short is seen by the caller
// in the file's cap and size.
bool copy_sub_blocks(platform::File& card, platform::File& out)
{
    // A sub-block's length is one byte, so 255 bytes hold the longest one.
    std::array<char, 255> data{};
    for (;;) {
        const auto length = card.read_byte();
        if (!length) return false;
        if (*length == 0) return true;
        if (card.read(data.data(), *length) != *length) return false;
        out.write(data.data(), *length);
    }
}

EmbeddedFile entry_result(const FileTable& files, FileResult result, int n)
{
    EmbeddedFile f;
    f.result = result;
    f.number = n;
    f.tag = std::string(files.entry(n).tag_view());
    f.path = files.path(n);
    return f;
}

void show(const codecs::Notice& n) { platform::message_box(n.text, n.caption, n.style); }

} // namespace

// Decodes compressed data from the card into `out`. The decoder stops at an unknown code and the
// user is asked whether to go on; since the resumed decoding can stop at another one, the question
// stands in a loop. The same decoder object must be kept throughout, because go_on() and cancel()
// continue from its state. The final status is returned after its notices have been shown.
codecs::DecodeStatus unpack_stream(platform::File& card, platform::File& out)
{
    const auto decoder = std::make_unique<codecs::LzwDecoder>();
    codecs::DecodeReport report = decoder->decode_stream(card, out);
    while (report.status == codecs::DecodeStatus::unknown_code) {
        const codecs::Notice question = codecs::unknown_code_question(report);
        const bool go_on = platform::message_box(question.text, question.caption, question.style) !=
                           platform::Answer::cancel;
        report = go_on ? decoder->go_on() : decoder->cancel();
    }
    for (const codecs::Notice& n : codecs::decode_notices(report, {})) show(n);
    return report.status;
}

namespace {

EmbeddedFile failure(FileResult result)
{
    EmbeddedFile f;
    f.result = result;
    return f;
}

} // namespace

// Expects the card at the block's size byte, after 21 FF. The 12 bytes read are that size, the
// eight identifier bytes and the three tag bytes, so the tag starts at index 9.
std::optional<CardBlockHead> read_card_block_head(platform::File& card)
{
    std::array<std::uint8_t, 12> bytes{};
    if (card.read(bytes.data(), bytes.size()) != bytes.size()) return std::nullopt;
    CardBlockHead head;
    std::memcpy(head.tag.data(), bytes.data() + 9, 3);
    // Seven letters are compared, not eight bytes, so the zero byte after the name does not
    // matter.
    if (std::memcmp(bytes.data() + 1, card_identifier.data(), 7) != 0) {
        // A size of 14 leaves 3 bytes to pass over, a size of 11 none. The sub-blocks that follow
        // are left to the caller.
        head.kind = CardBlockKind::foreign;
        // The identifier and tag were part of the block's first sub-block
        // when its size byte is not 11; pass over what is left of it.
        card.skip(static_cast<std::int64_t>(bytes[0]) - 11);
    } else if (bytes[9] == palette_marker_tag[0]) {
        // The first tag byte alone decides this, before the tag is compared as text.
        head.kind = CardBlockKind::palette_marker;
    } else if (head.tag_view() == control_tag) {
        head.kind = CardBlockKind::control_line;
    } else {
        head.kind = CardBlockKind::embedded_file;
    }
    return head;
}

std::optional<std::string> read_control_line(platform::File& card)
{
    const auto length = card.read_byte();
    if (!length) return std::nullopt;
    if (*length == 0) return std::string();   // an empty block: that was the terminator
    std::array<char, 255> data{};
    if (card.read(data.data(), *length) != *length) return std::nullopt;
    // The line ends at its zero byte, or at the sub-block's end if it has none: five bytes holding
    // "ABCD" and a zero give four characters.
    std::string line(data.data(), strnlen(data.data(), *length));
    const auto next = card.read_byte();
    if (!next) return std::nullopt;
    if (*next != 0) {
        // More sub-blocks than a control line has: pass over them.
        if (!card.skip(*next) || !codecs::skip_sub_blocks(card)) return std::nullopt;
    }
    return line;
}

// Unpacks the file whose block starts at block_start, or returns its entry if the table has it
// already. With `revisiting` set, nothing is unpacked and the card is not moved on: the file must
// be in the table, or the result is repeat_not_found.
EmbeddedFile read_embedded_file(platform::File& card, FileTable& files, std::int64_t block_start,
                                std::string_view tag, bool revisiting, const UnpackLimits& limits)
{
    if (const int n = files.find(block_start)) {
        if (!revisiting && !codecs::skip_sub_blocks(card)) return failure(FileResult::data_ended);
        return entry_result(files, FileResult::known, n);
    }
    if (revisiting) {
        stop_box(repeat_not_found_text);
        return failure(FileResult::repeat_not_found);
    }
    // The tag becomes part of a file name, so it is checked before the table builds a path from
    // it.
    if (!is_safe_tag(tag)) {
        stop_box(bad_tag_text);
        // Failing to reach the terminator outranks the bad tag, because no further block can be
        // read then.
        return failure(codecs::skip_sub_blocks(card) ? FileResult::bad_tag : FileResult::data_ended);
    }
    if (files.full()) {
        stop_box(max_files_text);
        return failure(codecs::skip_sub_blocks(card) ? FileResult::max_files : FileResult::data_ended);
    }
    // The entry comes before the file because the path is taken from the table. It stays there
    // even if unpacking fails.
    const int n = files.add(block_start, tag);
    EmbeddedFile f = entry_result(files, FileResult::written, n);

    platform::File out = platform::File::create(f.path);
    if (!out) {
        platform::message_box(unable_to_create_file_text, f.path, platform::box::ok | platform::box::icon_exclamation);
        f.result = codecs::skip_sub_blocks(card) ? FileResult::not_unpacked : FileResult::data_ended;
        return f;
    }
    // The smaller of the two limits applies: with 100 bytes per card, 70 already unpacked and 50
    // per file, this file may write 30. The lower bound of 0 keeps an overspent card from giving a
    // negative cap.
    const std::int64_t card_room = limits.per_card - files.unpacked_bytes();
    out.limit_writes(std::max<std::int64_t>(0, std::min(limits.per_file, card_room)));
    FileResult result = FileResult::written;
    if (tag_is_compressed(tag)) {
        // The decoder goes on reading to the stream's end past the cap, so
        // the card stays in step; it shows its own messages.
        const codecs::DecodeStatus status = unpack_stream(card, out);
        // After data_ended there is nothing left to skip. Other failures can leave sub-blocks
        // unread, and these are passed over.
        if (status == codecs::DecodeStatus::data_ended) result = FileResult::data_ended;
        else if (status != codecs::DecodeStatus::complete)
            result = codecs::skip_sub_blocks(card) ? FileResult::not_unpacked : FileResult::data_ended;
        else if (out.bytes_written() == 0 && !out.write_cap_reached()) {
            // An empty output whose cap was reached does not come here; the cap check below
            // reports it with its own message.
            stop_box(unpacks_to_nothing_text);
            result = FileResult::not_unpacked;
        }
    } else if (!copy_sub_blocks(card, out)) {
        result = FileResult::data_ended;
    }
    // Only a result that is still `written` is changed, so a file that failed earlier keeps its
    // reason and gets no second message.
    if (out.write_cap_reached() && result == FileResult::written) {
        stop_box(file_too_large_text);
        result = FileResult::not_unpacked;
    }
    // A short write (a full disk) shows in the size of the flushed file.
    if (result == FileResult::written && out.size() != out.bytes_written()) {
        platform::message_box(unable_to_create_file_text, f.path, platform::box::ok | platform::box::icon_exclamation);
        result = FileResult::not_unpacked;
    }
    // The bytes count against the card's limit even when the file is deleted just below.
    files.add_unpacked_bytes(out.bytes_written());
    out.close();
    // Whatever went wrong, no partly written file stays on disk.
    if (result != FileResult::written) platform::delete_file(f.path);
    f.result = result;
    return f;
}

// Finds an embedded file by its number, counted from 1. The block's remaining sub-blocks are
// skipped before the number is checked, so a bad number still leaves the card at the next block.
EmbeddedFile file_again(platform::File& card, const FileTable& files, int n, bool revisiting)
{
    if (!revisiting && !codecs::skip_sub_blocks(card)) return failure(FileResult::data_ended);
    if (n < 1 || n > files.count()) {
        stop_box(repeat_not_found_text);
        return failure(FileResult::repeat_not_found);
    }
    return entry_result(files, FileResult::known, n);
}

// Tags are compared exactly, in upper case: "WAV" is a sound, but "wAV" would fall through to
// media like an unlisted tag.
HandOn hand_on_kind(std::string_view tag)
{
    if (tag == "WAV") return HandOn::sound;
    if (tag == "EXE" || tag == "REG") return HandOn::unpack_only;
    if (tag == "BMP") return HandOn::picture;
    if (tag == "MID") return HandOn::music;
    return HandOn::media;
}

// Images count from 1, so 0 and numbers above count() show a message and give no offset.
std::optional<std::int64_t> image_again(const ImageTable& images, int n)
{
    if (n < 1 || n > images.count()) {
        platform::message_box(image_repeat_text, "", platform::box::ok);
        return std::nullopt;
    }
    return images.offset(n);
}

} // namespace cardfile
