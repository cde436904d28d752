// >TEXT and >BIGTEXT: a text slot set from its command line, and the text
// buffer that gathers a text of several lines within one step.

#include "player/text_messages.h"

#include "player/player_state.h"
#include "player/program_state.h"
#include "player/text_slots.h"
#include "player/window_calls.h"

#include "cardfile/file_table.h"
#include "language/expression.h"
#include "language/playlist_line.h"
#include "language/words.h"

#include "platform/file.h"
#include "platform/message_box.h"
#include "platform/paint.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>

namespace player {

namespace {

std::string upper_case(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = language::upper_ascii(c);
    return out;
}

bool has_word(std::string_view options, std::string_view key) { return options.find(key) != std::string_view::npos; }

// The words that follow `key` in the options, if the key is there.
std::optional<std::string_view> words_after(std::string_view options, std::string_view key)
{
    const std::size_t at = options.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    return options.substr(at + key.size());
}

std::int32_t next_value(std::string_view& words) { return language::evaluate(language::next_word(words)); }

// Stage coordinates are 16-bit numbers: a card's larger ones are held at
// the edge rather than wrapped.
int stage_coordinate(std::int32_t v) { return std::clamp<std::int32_t>(v, INT16_MIN, INT16_MAX); }

// Text ends at a zero byte, as every text of a card does.
std::string_view up_to_zero(std::string_view text) { return text.substr(0, text.find('\0')); }

// The unpacked text file n, up to text_file_limit bytes; empty when it
// cannot be read.
std::string read_text_file(int n)
{
    platform::File file = platform::File::open_read(cardfile::temp_file_path(player_state().files.directory(), n, "TXT"));
    if (!file) return {};
    std::string text(text_file_limit, '\0');
    text.resize(file.read(text.data(), text.size()));
    text.resize(up_to_zero(text).size());
    return text;
}

// The slot number written first on the line, when the line begins with a
// digit; 0 otherwise. One outside 0 to 9 is reported and slot 0 is used.
int slot_number(std::string_view options, int given)
{
    std::int32_t n = given;
    if (n < 0) {
        n = 0;
        if (!options.empty() && options.front() >= '0' && options.front() <= '9') n = next_value(options);
    }
    if (n >= 0 && n < text_slot_count) return static_cast<int>(n);
    platform::message_box(text_range_text, "Vorlin", platform::box::ok | platform::box::icon_exclamation);
    return 0;
}

platform::Font font_of(std::string_view options)
{
    platform::Font font;
    font.height = default_text_height;
    font.weight = platform::weight::normal;
    font.family = platform::FontFamily::swiss;
    if (has_word(options, "BOLD")) font.weight = platform::weight::bold;
    font.italic = has_word(options, "ITALIC");
    font.underline = has_word(options, "UNDERLINE");
    if (has_word(options, "SERIF")) font.family = platform::FontFamily::roman;
    if (auto words = words_after(options, "SIZE "))
        font.height = std::clamp<std::int32_t>(next_value(*words), -text_height_limit, text_height_limit);
    return font;
}

platform::Colour colour_of(std::string_view options)
{
    auto words = words_after(options, "COLOR");
    if (!words) return platform::rgb(0, 0, 0);
    const auto r = static_cast<std::uint8_t>(next_value(*words) & 0xFF);
    const auto g = static_cast<std::uint8_t>(next_value(*words) & 0xFF);
    const auto b = static_cast<std::uint8_t>(next_value(*words) & 0xFF);
    return platform::rgb(r, g, b);
}

} // namespace

void TextBuffer::append(std::string_view more)
{
    const std::size_t room = text_buffer_capacity - std::min(text.size(), text_buffer_capacity);
    text.append(more.substr(0, room));
}

void TextBuffer::assign(std::string_view with) { text.assign(with.substr(0, text_buffer_capacity)); }

TextBuffer& text_buffer()
{
    // Its room is taken once, so gathering text never allocates.
    static TextBuffer buffer = [] {
        TextBuffer b;
        b.text.reserve(text_buffer_capacity);
        return b;
    }();
    return buffer;
}

TextCaret& text_caret()
{
    static TextCaret caret;
    return caret;
}

void gather_bigtext(std::string_view line)
{
    const std::size_t quote = line.find('"');
    if (quote == std::string_view::npos) return;
    std::string_view piece = up_to_zero(line.substr(quote + 1));
    if (piece.empty()) return;
    // The last character is the closing quote.
    piece.remove_suffix(1);
    auto& buffer = text_buffer();
    if (!buffer.text.empty()) buffer.append("\r");
    buffer.append(piece);
}

int set_text_slot(std::string_view line, int file_count, int slot)
{
    if (!line.empty() && line.front() == '>') (void)language::next_word(line);
    line = up_to_zero(line);

    auto& buffer = text_buffer();
    std::string options;
    const std::size_t quote = line.find('"');
    if (quote != std::string_view::npos) {
        options = upper_case(line.substr(0, quote));
        std::string_view text = line.substr(quote + 1);
        if (!text.empty() && text.back() == '"') text.remove_suffix(1);
        const auto& p = program();
        // While the composer or the frame editor shows the line, its
        // backquotes stay as written.
        if (p.visual_mode || p.edit_mode) buffer.assign(text);
        else buffer.assign(splice_values(text));
    } else {
        options = upper_case(line);
        if (!has_word(options, "BIGTEXT")) buffer.clear();
        if (auto words = words_after(options, "FILE ")) {
            const std::int32_t offset = next_value(*words);
            const int n = player_state().files.find(offset);
            if (n < 1 || n > file_count) return -1;
            buffer.assign(read_text_file(n));
        }
    }

    const int number = slot_number(options, slot);
    TextSlot& target = text_slots().slot[static_cast<std::size_t>(number)];
    target.font = font_of(options);
    if (auto words = words_after(options, "AT ")) {
        const int x = stage_coordinate(next_value(*words));
        const int y = stage_coordinate(next_value(*words));
        target.position = {x, y};
    }
    target.colour = colour_of(options);

    try {
        target.text.assign(buffer.text);
    } catch (const std::bad_alloc&) {
        target.text.clear();
        buffer.clear();
        platform::message_box(no_memory_text, "Vorlin", platform::box::ok | platform::box::icon_stop);
        return -1;
    }
    buffer.clear();
    platform::invalidate(window_calls().stage_window(), false);
    return number;
}

} // namespace player
