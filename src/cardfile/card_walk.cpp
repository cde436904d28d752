#include "cardfile/card_walk.h"

#include <array>
#include <cstdio>

#include "cardfile/card_format.h"
#include "cardfile/card_reader.h"
#include "cardfile/file_table.h"
#include "cardfile/marker_search.h"
#include "codecs/decode_notices.h"
#include "platform/message_box.h"
#include "codecs/gif_reader.h"
#include "platform/file.h"
#include "platform/file_system.h"

namespace cardfile {

namespace {

namespace err = codecs::loader_error;

// Bytes outside 0x20 to 0x7E become a four-character escape, so the tag bytes 01 00 00 are shown
// as \x01\x00\x00. A backslash in the input is not escaped, so the text cannot be turned back into
// bytes reliably.
std::string printable(std::string_view bytes)
{
    std::string out;
    for (char c : bytes) {
        // Where char is signed, a byte such as 0xE9 would be negative and print as FFFFFFE9; the
        // cast keeps it to two digits.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        }
    }
    return out;
}

// Low byte first, as GIF stores its words: the bytes 40 01 give 0x0140, which is 320.
unsigned word_at(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

class Walker {
public:
    Walker(std::string_view path, std::optional<std::string> extract_into, const UnpackLimits& limits)
        : path_(path), extract_(extract_into.has_value()), limits_(limits)
    {
        if (extract_into) result_.files.set_directory(std::move(*extract_into));
    }

    WalkResult run()
    {
        // Only a regular file: the marker search would never end on a device
        // that reads forever.
        if (platform::is_regular_file(platform::resolve_path(path_))) card_ = platform::File::open_read(path_);
        // A path that is not a regular file leaves card_ unopened, so it gets the same message as
        // a failed open.
        if (!card_) fail(err::unable_to_open);
        else if (read_start())
            while (walk_block()) {
            }
        // A member is not moved implicitly on return. The move empties result_, so a Walker is
        // good for one run.
        return std::move(result_);
    }

private:
    bool fail(std::string_view label)
    {
        const codecs::Notice n = codecs::loader_notice(label, path_);
        platform::message_box(n.text, n.caption, n.style);
        return false;
    }

    void add(std::int64_t offset, std::string kind, std::string tag, std::string detail)
    {
        result_.blocks.push_back({offset, std::move(kind), std::move(tag), std::move(detail)});
    }

    bool read_start()
    {
        std::array<std::uint8_t, 6> header{};
        if (card_.read(header.data(), 6) != 6) return fail(err::header_length);
        if (header[0] != 'G' || header[1] != 'I' || header[2] != 'F') {
            // The six bytes already read may belong to whatever precedes the card, so the search
            // starts again from the first byte.
            if (!card_.seek(0)) return false;
            const auto start = find_card_after_marker(card_);
            if (!start) {
                result_.no_card = true;   // as the player finds it: no message here
                return false;
            }
            result_.card_start = *start;
            // Reads on from where the search left the file, which therefore has to be the first
            // byte of the card.
            if (card_.read(header.data(), 6) != 6) return fail(err::header_length);
            if (header[0] != 'G' || header[1] != 'I' || header[2] != 'F') return fail(err::file_format);
        }
        std::array<std::uint8_t, 7> screen{};
        if (card_.read(screen.data(), 7) != 7) return fail(err::screen_descriptor_length);
        const std::size_t table = colour_table_bytes(screen[4]);
        if (table && !card_.skip(static_cast<std::int64_t>(table))) return fail(err::global_table_length);
        // A skip may succeed beyond the end of the file, so the position is compared with the size
        // to catch a cut-off table.
        if (table && card_.tell() > card_.size()) return fail(err::global_table_length);
        std::string detail = std::to_string(word_at(screen.data())) + "x" + std::to_string(word_at(screen.data() + 2));
        detail += table ? ", global colour table of " + std::to_string(table / 3) + " colours" : ", no global colour table";
        add(result_.card_start, "screen", printable(std::string_view(reinterpret_cast<char*>(header.data()), 6)), detail);
        return true;
    }

    // One block; false when the walk ends.
    bool walk_block()
    {
        // Taken before the introducer is read, so the listed offset is that of the block's first
        // byte.
        const std::int64_t offset = card_.tell();
        const auto introducer = card_.read_byte();
        if (!introducer) {
            add(offset, "end", "", "the card ends without a trailer");
            return false;
        }
        switch (*introducer) {
        case trailer:
            add(offset, "trailer", "", "");
            result_.complete = true;
            return false;
        case image_separator:
            return walk_image(offset);
        case extension_introducer:
            return walk_extension(offset);
        // Without a known introducer there is no telling how long the block is, so the walk cannot
        // step over it.
        default:
            return fail(err::unknown_block);
        }
    }

    bool walk_image(std::int64_t offset)
    {
        // Four words, left, top, width and height, then the packed byte at index 8 that gives the
        // local table's size.
        std::array<std::uint8_t, 9> d{};
        if (card_.read(d.data(), 9) != 9) return fail(err::image_descriptor_length);
        const std::size_t table = colour_table_bytes(d[8]);
        if (table && (!card_.skip(static_cast<std::int64_t>(table)) || card_.tell() > card_.size()))
            return fail(err::local_table_length);
        // This byte stands before the image data; left unread, it would be taken for the length of
        // the first sub-block.
        if (!card_.read_byte()) return fail(err::root_code_size);
        std::string detail = std::to_string(word_at(d.data() + 4)) + "x" + std::to_string(word_at(d.data() + 6)) +
                             " at " + std::to_string(word_at(d.data())) + "," + std::to_string(word_at(d.data() + 2));
        if (table) detail += ", local colour table of " + std::to_string(table / 3) + " colours";
        // Listed before its data is skipped, so a truncated image yields an image entry and then
        // an end entry at the same offset.
        add(offset, "image", "", detail);
        return skip_or_end(offset);
    }

    // Moves past the remaining sub-blocks and their terminator. Callers whose own read came up
    // short also return through here, so that a truncated block gets its end entry in one place.
    bool skip_or_end(std::int64_t offset)
    {
        if (codecs::skip_sub_blocks(card_)) return true;
        add(offset, "end", "", "the card ends inside this block");
        return false;
    }

    bool walk_extension(std::int64_t offset)
    {
        const auto label = card_.read_byte();
        if (!label) return skip_or_end(offset);
        if (*label == graphic_control_label) return walk_graphic_control(offset);
        if (*label != application_label) {
            char name[8];
            std::snprintf(name, sizeof name, "0x%02X", *label);
            add(offset, "extension", name, "");
            return skip_or_end(offset);
        }
        // Position of the application block's size byte, kept so that the foreign case can read
        // the head again.
        const std::int64_t head_at = card_.tell();
        const auto head = read_card_block_head(card_);
        if (!head) return skip_or_end(offset);
        const std::string tag = printable(head->tag_view());
        switch (head->kind) {
        case CardBlockKind::foreign: {
            // Name the other program's block by its identifier.
            std::array<char, 8> id{};
            // The identifier is the eight bytes after the size byte. Going back to head_at and
            // skipping by the stored size then lands on the first data sub-block, whatever that
            // size is.
            card_.seek(head_at + 1);
            card_.read(id.data(), id.size());
            card_.seek(head_at);
            const auto size = card_.read_byte();
            if (!size || !card_.skip(*size)) return skip_or_end(offset);
            add(offset, "application", printable(std::string_view(id.data(), 8)), "");
            return skip_or_end(offset);
        }
        case CardBlockKind::palette_marker:
            add(offset, "palette", tag, "");
            return skip_or_end(offset);
        case CardBlockKind::control_line: {
            const auto line = read_control_line(card_);
            if (!line) return skip_or_end(offset);
            add(offset, "control", tag, printable(*line));
            // No skip here: the walk counts on read_control_line having consumed the terminator as
            // well.
            return true;
        }
        case CardBlockKind::embedded_file:
            return walk_file(offset, head->tag_view(), tag);
        }
        return false;
    }

    bool walk_file(std::int64_t offset, std::string_view raw_tag, const std::string& tag)
    {
        const std::string how = tag_is_compressed(raw_tag) ? "compressed" : "stored";
        if (!extract_) {
            const std::int64_t data_at = card_.tell();
            const bool ok = codecs::skip_sub_blocks(card_);
            const std::int64_t bytes = card_.tell() - data_at;
            add(offset, "file", tag, how + ", " + std::to_string(ok ? bytes : 0) + " bytes in the card");
            return ok || skip_or_end(offset);
        }
        const EmbeddedFile f = read_embedded_file(card_, result_.files, offset, raw_tag, false, limits_);
        switch (f.result) {
        case FileResult::written:
            ++result_.files_written;
            add(offset, "file", tag, how + ", unpacked as " + temp_file_name(f.number, f.tag));
            return true;
        case FileResult::known:
            add(offset, "file", tag, how + ", file " + std::to_string(f.number) + " again");
            return true;
        case FileResult::data_ended:
            result_.extract_failed = true;
            add(offset, "end", tag, "the card ends inside this file");
            return false;
        case FileResult::not_unpacked:
            result_.extract_failed = true;
            add(offset, "file", tag, how + ", not unpacked");
            return true;
        default:
            result_.extract_failed = true;
            add(offset, "file", tag, "not unpacked");
            return f.result != FileResult::max_files;
        }
    }

    bool walk_graphic_control(std::int64_t offset)
    {
        const auto size = card_.read_byte();
        if (!size) return skip_or_end(offset);
        // Zero-filled and as large as a size byte can ask for, so a block shorter than three bytes
        // reads as flags or a delay of 0 instead of leftover memory.
        std::array<std::uint8_t, 255> data{};
        if (card_.read(data.data(), *size) != *size) return skip_or_end(offset);
        const std::uint8_t packed = data[0];
        const unsigned delay = word_at(data.data() + 1);
        // Done before anything is listed, so a truncated control block leaves just an end entry.
        if (!skip_or_end(offset)) return false;
        // The order of the tests decides when several bits are set: waiting wins over show-again,
        // and that over file-again. For the last two the delay field holds a number, not a time.
        if (packed & user_input_bit) {
            add(offset, "wait", "", "");
        } else if (packed & show_image_again_bit) {
            add(offset, "show-again", "", "image " + std::to_string(delay));
        } else if (packed & file_again_bit) {
            add(offset, "file-again", "", "file " + std::to_string(delay));
            // The skip above passed the control block's own terminator; this second one passes the
            // chain of data after it.
            return skip_or_end(offset);   // its data sub-blocks follow
        } else {
            add(offset, "delay", "", std::to_string(delay) + " hundredths");
        }
        return true;
    }

    std::string path_;
    bool extract_;
    UnpackLimits limits_;
    platform::File card_;
    WalkResult result_;
};

} // namespace

WalkResult walk_card(std::string_view path, std::optional<std::string> extract_into, const UnpackLimits& limits)
{
    return Walker(path, std::move(extract_into), limits).run();
}

} // namespace cardfile
