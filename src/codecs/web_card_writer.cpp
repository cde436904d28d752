#include "codecs/web_card_writer.h"

#include <algorithm>
#include <optional>

#include "codecs/gif_reader.h"
#include "codecs/little_endian.h"

namespace codecs {

namespace {

constexpr std::uint8_t transparent_flag = 0x01;
constexpr std::size_t signature_size = 6;
constexpr std::size_t screen_size = 7;
constexpr std::size_t descriptor_size = 9;

std::size_t table_bytes(std::uint8_t packed) { return (packed & 0x80) ? 3u * (2u << (packed & 0x07)) : 0u; }

// A bounds-checked walk over the bytes of a source file.
class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> data) : data_(data) {}

    std::optional<std::span<const std::uint8_t>> take(std::size_t n)
    {
        if (data_.size() - pos_ < n) return std::nullopt;
        const auto piece = data_.subspan(pos_, n);
        pos_ += n;
        return piece;
    }
    std::optional<std::uint8_t> byte()
    {
        const auto b = take(1);
        return b ? std::optional<std::uint8_t>((*b)[0]) : std::nullopt;
    }
    // Data sub-blocks up to and including the terminator, in one piece.
    std::optional<std::span<const std::uint8_t>> sub_blocks()
    {
        const std::size_t start = pos_;
        for (;;) {
            const auto length = byte();
            if (!length) return std::nullopt;
            if (*length == 0) return data_.subspan(start, pos_ - start);
            if (!take(*length)) return std::nullopt;
        }
    }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

void append(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

std::uint16_t clamp16(int v) { return static_cast<std::uint16_t>(std::clamp(v, 0, 0xFFFF)); }

void append_graphic_control(std::vector<std::uint8_t>& out, std::uint8_t packed, std::uint16_t delay,
                            std::uint8_t transparent)
{
    const std::uint8_t block[8] = {extension_introducer, graphic_control_label, 0x04, packed,
                                   static_cast<std::uint8_t>(delay & 0xFF), static_cast<std::uint8_t>(delay >> 8),
                                   transparent, 0x00};
    append(out, block);
}

} // namespace

int highest_white_index(std::span<const std::uint8_t> table)
{
    for (std::size_t i = table.size() / 3; i-- > 0;)
        if (table[3 * i] == 0xFF && table[3 * i + 1] == 0xFF && table[3 * i + 2] == 0xFF) return static_cast<int>(i);
    return -1;
}

bool WebCardWriter::open(std::string_view path)
{
    begun_ = loop_asked_ = looping_ = write_failed_ = false;
    if (!out_.begin(path)) return false;
    const std::vector<std::uint8_t> signature = {'G', 'I', 'F', '8', '9', 'a'};
    return write(signature);
}

bool WebCardWriter::write(const std::vector<std::uint8_t>& bytes)
{
    if (out_.file().write(bytes.data(), bytes.size()) != bytes.size()) write_failed_ = true;
    return !write_failed_;
}

WebStatus WebCardWriter::add_picture(std::span<const std::uint8_t> gif, const WebPlacement& where,
                                     const std::function<bool()>& ask_looping)
{
    Bytes in(gif);
    const auto signature = in.take(signature_size);
    const auto screen = in.take(screen_size);
    if (!signature || (*signature)[0] != 'G' || (*signature)[1] != 'I' || (*signature)[2] != 'F' || !screen)
        return WebStatus::too_complex;
    const std::uint8_t global_packed = (*screen)[4];
    const auto global_table = in.take(table_bytes(global_packed));
    if (!global_table) return WebStatus::too_complex;

    // The picture is built here whole, so a file refused half way leaves
    // nothing of itself in the web card.
    std::vector<std::uint8_t> out;
    out.reserve(gif.size() + 64);
    const bool first = !begun_;
    if (first) {
        append(out, *screen);
        append(out, *global_table);
    }
    const bool placed = where.left != 0 || where.top != 0 || where.delay != 0;
    // A graphic control block of the file waits for the image it belongs to:
    // a placed image of the animation gets one of its own instead.
    std::optional<std::array<std::uint8_t, 8>> pending_control;
    const auto flush_control = [&] {
        if (pending_control) append(out, *pending_control);
        pending_control.reset();
    };

    for (;;) {
        const auto introducer = in.byte();
        if (!introducer) return WebStatus::too_complex;
        if (*introducer == gif_trailer) break;
        if (*introducer == extension_introducer) {
            const auto label = in.byte();
            if (!label) return WebStatus::too_complex;
            if (*label != graphic_control_label) {
                if (!in.sub_blocks()) return WebStatus::too_complex;   // other extensions are dropped
                continue;
            }
            const auto size = in.byte();
            if (!size) return WebStatus::too_complex;
            const auto body = in.take(*size);
            if (!body || !in.sub_blocks()) return WebStatus::too_complex;
            const std::uint8_t packed = *size >= 1 ? (*body)[0] : 0;
            const std::uint8_t transparent = *size >= 4 ? (*body)[3] : 0;
            flush_control();
            std::vector<std::uint8_t> block;
            append_graphic_control(block, packed, where.delay, transparent);
            pending_control.emplace();
            std::copy(block.begin(), block.end(), pending_control->begin());
            continue;
        }
        if (*introducer != image_separator) return WebStatus::too_complex;

        const auto descriptor_bytes = in.take(descriptor_size);
        if (!descriptor_bytes) return WebStatus::too_complex;
        std::array<std::uint8_t, descriptor_size> descriptor{};
        std::copy(descriptor_bytes->begin(), descriptor_bytes->end(), descriptor.begin());
        std::span<const std::uint8_t> table = *global_table;
        if (descriptor[8] & 0x80) {
            const auto local = in.take(table_bytes(descriptor[8]));
            if (!local) return WebStatus::too_complex;
            table = *local;
        } else if (global_table->empty()) {
            // An image without a table of its own in a file without a global
            // one has no colours, and its transparent index would come from
            // nowhere: such a file is refused.
            return WebStatus::no_colour_table;
        } else {
            descriptor[8] = static_cast<std::uint8_t>((descriptor[8] & ~0x07) | 0x80 | (global_packed & 0x07));
        }
        const auto root_code_size = in.byte();
        const auto data = in.sub_blocks();
        if (!root_code_size || !data) return WebStatus::too_complex;

        if (placed && first && !loop_asked_) {
            loop_asked_ = true;
            looping_ = ask_looping && ask_looping();
            if (looping_) append(out, looping_block);
        }
        if (placed && !first) {
            put16(&descriptor[0], clamp16(where.left));
            put16(&descriptor[2], clamp16(where.top));
            // The transparent colour must be one of the image's own colours:
            // the highest white of the table it is drawn with, none without white.
            const int white = highest_white_index(table);
            std::uint8_t packed = white >= 0 ? transparent_flag : 0;
            if (where.left != 0 || where.top != 0) packed = static_cast<std::uint8_t>(packed | where.erase_code);
            pending_control.reset();
            append_graphic_control(out, packed, where.delay, white >= 0 ? static_cast<std::uint8_t>(white) : 0);
        } else {
            // The first picture is held for its delay even when its file has
            // no graphic control block of its own to carry it.
            if (placed && !pending_control) append_graphic_control(out, 0x00, where.delay, 0);
            flush_control();
        }
        out.push_back(image_separator);
        append(out, descriptor);
        append(out, table);
        out.push_back(*root_code_size);
        append(out, *data);
    }
    flush_control();
    if (!write(out)) return WebStatus::write_failed;
    begun_ = true;
    return WebStatus::written;
}

bool WebCardWriter::finish()
{
    if (!out_.is_open()) return false;
    const std::vector<std::uint8_t> trailer = {gif_trailer};
    if (!write(trailer)) {
        out_.discard();
        return false;
    }
    return out_.commit();
}

} // namespace codecs
