/*
 * Helpers that find or read single lines of the main list for the editing commands. They keep no
 * state of their own: positions come from the composer's list and the editor's current_frame, and
 * a missing line or number is reported as -1 or nullopt, which callers must test before using it.
 */
#include "workshop/command_lines.h"

#include "composer/composer_state.h"
#include "composer/main_list.h"

#include "platform/message_box.h"

#include <cctype>
#include <charconv>

namespace workshop {

void insert_at_selection(composer::ComposerState& s, std::string_view text)
{
    s.insertion_index = -1;
    composer::insert_line(s, text);
}

int top_index(const composer::ComposerState& s) { return composer::line_text(s, 0).starts_with(">colors") ? 1 : 0; }

int hold_line(const composer::ComposerState& s, const FrameEditor& editor)
{
    const int h = composer::find_line(s, composer::FindMode::prefix, editor.current_frame, ">delay");
    return h > editor.current_frame ? h : -1;
}

std::optional<int> number_after(std::string_view line, std::string_view prefix)
{
    if (!line.starts_with(prefix)) return std::nullopt;
    line.remove_prefix(prefix.size());
    while (line.starts_with(' ')) line.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    // Digits are read up to the first other character, so ">move 12 next" after ">move " gives 12.
    // No digits, or a number too large for int, gives nothing.
    if (error != std::errc{} || end == line.data()) return std::nullopt;
    return value;
}

std::string first_word(std::string_view line)
{
    while (line.starts_with(' ')) line.remove_prefix(1);
    std::string word(line.substr(0, line.find(' ')));
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

bool no_object(const FrameEditor& editor)
{
    if (editor.selected_object != 0) return false;
    platform::message_box(no_object_text, "Vorlin", platform::box::ok);
    return true;
}

} // namespace workshop
