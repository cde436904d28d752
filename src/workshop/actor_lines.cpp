// Actor numbers and definition blocks, read and changed in the main list.

#include "workshop/actor_lines.h"

#include "workshop/frame_lines.h"

#include "workshop/list_edit.h"

#include "language/expression.h"
#include "language/letter_case.h"
#include "language/seconds.h"
#include "language/variables.h"
#include "language/words.h"

#include "platform/message_box.h"

#include <array>
#include <string>

namespace workshop {

namespace {

// The value of a number word; the list's lines use no variables of a card.
int number_of(std::string_view word)
{
    const language::VariableTable none;
    return static_cast<int>(language::evaluate(word, none));
}

// The actor number of a line beginning with `prefix` followed by the number; -1 otherwise.
int number_after(std::string_view line, std::string_view prefix)
{
    if (line.substr(0, prefix.size()) != prefix) return -1;
    std::string_view rest = line.substr(prefix.size());
    return number_of(language::next_word(rest));
}

// Whether a start line other than line `except` names the actor `name`.
bool is_named_elsewhere(const composer::ComposerState& composer, std::string_view name, int except)
{
    const int count = line_count(composer);
    for (int i = 0; i < count; ++i) {
        if (i == except) continue;
        const std::string line = line_text(composer, i);
        if (is_start_line(line) && language::same_ignoring_case(word_of(line, 2), name)) return true;
    }
    return false;
}

} // namespace

std::optional<int> free_actor_number(const composer::ComposerState& composer)
{
    std::array<bool, 21> used{};
    const int count = line_count(composer);
    for (int i = 0; i < count; ++i) {
        const std::string line = line_text(composer, i);
        if (!is_start_line(line)) continue;
        const int n = number_of(word_of(line, 1));
        if (n >= 1 && n <= 20) used[static_cast<std::size_t>(n)] = true;
    }
    for (int n = 1; n <= 20; ++n)
        if (!used[static_cast<std::size_t>(n)]) return n;
    platform::message_box(too_many_actors_text, "Vorlin", platform::box::icon_stop);
    return std::nullopt;
}

void remove_actor(composer::ComposerState& composer, FrameEditor& editor, std::string_view text)
{
    std::string_view rest = text;
    const int n = number_of(language::next_word(rest));
    const std::string name(language::next_word(rest));

    // The actor's moves after its start line.
    for (int i = editor.current_frame + 1; i < line_count(composer);) {
        if (number_after(line_text(composer, i), ">move ") == n)
            delete_line(composer, i);
        else
            ++i;
    }

    // The definition stays while another start line (the one at
    // current_frame is the one going) still names the actor: without it the
    // card would no longer build.
    if (is_named_elsewhere(composer, name, editor.current_frame)) return;

    int at = -1;
    const int count = line_count(composer);
    for (int i = 0; i < count && at < 0; ++i) {
        const std::string line = line_text(composer, i);
        if (language::same_ignoring_case(word_of(line, 0), ">actor") && language::same_ignoring_case(word_of(line, 1), name)) at = i;
    }
    if (at < 0) return;

    delete_line(composer, at);
    if (at <= editor.current_frame) --editor.current_frame;
    if (at > 0 && line_text(composer, at - 1).empty()) {
        --at;
        delete_line(composer, at);
        if (at <= editor.current_frame) --editor.current_frame;
    }
    // A block left without its ">end" ends at the list's empty terminator,
    // which stays.
    while (at < line_count(composer)) {
        const std::string line = line_text(composer, at);
        if (at == line_count(composer) - 1 && line.empty()) break;
        delete_line(composer, at);
        if (at <= editor.current_frame) --editor.current_frame;
        if (language::same_ignoring_case(word_of(line, 0), ">end")) break;
    }
}

namespace {

template <typename LineAt>
int frame_delay(int index, int count, LineAt line_at)
{
    for (int i = index + 1; i < count; ++i) {
        const std::string line = line_at(i);
        if (line.substr(0, 6) == ">delay") {
            const std::string_view value = line.size() > 7 ? std::string_view(line).substr(7) : std::string_view{};
            return language::seconds_in_hundredths(value);
        }
        if (line.substr(0, 6) == ">start") return 1;
        if (is_move_line(line)) {
            const int t = number_of(word_of(line, 6));
            return t <= 0 ? 1 : t;
        }
    }
    return 0;
}

} // namespace

int gif_frame_delay(const composer::ComposerState& composer, int index)
{
    return frame_delay(index, line_count(composer), [&composer](int i) { return line_text(composer, i); });
}

int gif_frame_delay(const std::vector<std::string>& lines, int index)
{
    return frame_delay(index, static_cast<int>(lines.size()),
                       [&lines](int i) { return lines[static_cast<std::size_t>(i)]; });
}

} // namespace workshop
