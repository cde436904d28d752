// Add menu commands that bring in a file: pictures (with the question of a
// delay before the next image), sounds, music, other files, and the
// ">colors" line that takes a picture's palette.
#include "composer/list_commands.h"

#include "composer/ask_text.h"
#include "composer/composer_state.h"
#include "composer/line_classes.h"
#include "composer/main_list.h"

#include "player/sound.h"
#include "resources/identifiers.h"

#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/paint.h"

#include <cctype>
#include <string>

namespace composer {

namespace cmd = resources::cmd;

namespace {

const char* pattern_of(int command)
{
    switch (command) {
    case cmd::add_gif: return "*.gif";
    case cmd::add_bmp: return "*.bmp";
    case cmd::add_sound: return "*.wav";
    case cmd::add_midi: return "*.mid";
    default: return "*.*";
    }
}

bool asks_delay(int command)
{
    return command == cmd::add_gif || command == cmd::add_bmp || command == cmd::add_other;
}

bool ends_with(std::string_view s, std::string_view tail)
{
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool starts_with_no_case(std::string_view s, std::string_view head)
{
    if (s.size() < head.size()) return false;
    for (std::size_t i = 0; i < head.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != head[i]) return false;
    return true;
}

// An answer reads as zero when its leading number and the digits after a
// point are all zeros (or missing).
bool reads_as_zero(std::string_view answer)
{
    std::size_t i = 0;
    while (i < answer.size() && answer[i] == ' ') ++i;
    for (; i < answer.size() && std::isdigit(static_cast<unsigned char>(answer[i])); ++i)
        if (answer[i] != '0') return false;
    if (i < answer.size() && answer[i] == '.')
        for (++i; i < answer.size() && std::isdigit(static_cast<unsigned char>(answer[i])); ++i)
            if (answer[i] != '0') return false;
    return true;
}

// Whether a delay answer is a number of seconds: digits with an optional
// fraction, then at most the word "seconds" (or "second", "secs", "sec",
// "s"), blanks around. Anything else would go into the playlist as it
// stands (">delay 1.0 secondsFLOWER.BMP").
bool is_seconds_answer(std::string_view answer)
{
    std::size_t i = 0;
    const auto blanks = [&] {
        while (i < answer.size() && answer[i] == ' ') ++i;
    };
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < answer.size() && std::isdigit(static_cast<unsigned char>(answer[i]))) ++i;
        return i > start;
    };
    blanks();
    bool number = digits();
    if (i < answer.size() && answer[i] == '.') {
        ++i;
        number = digits() || number;
    }
    if (!number) return false;
    blanks();
    std::string word;
    for (; i < answer.size() && answer[i] != ' '; ++i)
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(answer[i])));
    blanks();
    return i == answer.size() &&
           (word.empty() || word == "seconds" || word == "second" || word == "secs" || word == "sec" || word == "s");
}

// Any line from `from` to the end beginning ">end" (letter case ignored).
bool end_follows(ComposerState& s, int from)
{
    const int count = line_count(s);
    for (int i = from; i < count; ++i)
        if (starts_with_no_case(line_text(s, i), ">end")) return true;
    return false;
}

std::optional<std::string> choose_file(ComposerState& s, std::string_view pattern)
{
    auto chosen = platform::file_dialog(pattern, s.mode.working_dir);
    if (!chosen) platform::invalidate(main_window(s), true);
    return chosen;
}

} // namespace

bool ask_delay_before_image(ComposerState& s)
{
    const int selected = get_selection(s);
    if (selected < 1) return true;
    const std::string before = line_text(s, selected - 1);
    if (!ends_with(before, "GIF") && !ends_with(before, "BMP")) return true;
    if (end_follows(s, selected)) return true;
    std::string answer = "1.0 seconds";
    for (;;) {
        if (ask_text(s, "Vorlin", "Delay before next image (0=none):", answer) != ask_ok) return false;
        if (is_seconds_answer(answer)) break;
        platform::message_box("The delay is a number of seconds, such as 1.5 or 2 seconds.", "Vorlin",
                              platform::box::ok | platform::box::icon_exclamation);
    }
    if (!reads_as_zero(answer)) insert_at_selection(s, ">delay " + answer);
    return true;
}

void add_image_line(ComposerState& s, std::string path)
{
    if (!ask_delay_before_image(s)) return;
    make_relative(s, path);
    insert_at_selection(s, path);
}

void add_file(ComposerState& s, int command)
{
    if (asks_delay(command) && !ask_delay_before_image(s)) return;
    auto chosen = choose_file(s, pattern_of(command));
    if (!chosen) return;
    std::string path = *chosen;
    make_relative(s, path);
    insert_at_selection(s, path);
    // The Vazere Zidirire offers only sounds and music here: they play at once.
    if (s.mode.visual_mode) player::preview_sound(*chosen);
}

bool add_colors_from(ComposerState& s)
{
    auto chosen = choose_file(s, "*.gif;*.bmp");
    if (!chosen) return false;
    std::string path = *chosen;
    make_relative(s, path);
    s.insertion_index = 0;
    insert_line(s, ">colors " + path);
    return true;
}

} // namespace composer
