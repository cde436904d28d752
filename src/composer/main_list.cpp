/*
 * Keeps the playlist in the list box itself, so each read asks the control again. The functions in
 * items change the control and record nothing; insert_line, delete_line and replace_all_lines
 * build on them and add the undo record, while load_lines drops the history instead.
 * ComposerState::insertion_index carries the insertion point from one insert_line to the next, and
 * a negative value hands the choice back to the selection.
 */
#include "composer/main_list.h"

#include "composer/composer_state.h"
#include "composer/line_classes.h"
#include "composer/list_items.h"
#include "composer/undo_history.h"

#include "language/letter_case.h"

#include "platform/list_box.h"
#include "platform/message_box.h"

namespace composer {

namespace {

bool matches(FindMode mode, std::string_view line, std::string_view text)
{
    if (mode == FindMode::exact) return language::same_ignoring_case(line, text);
    return line.size() >= text.size() && language::same_ignoring_case(line.substr(0, text.size()), text);
}

// Selects line p, or nothing when p is the count.
void select_or_clear(const ComposerState& s, int p)
{
    platform::list_select(main_list_window(s), p < line_count(s) ? p : -1);
}

} // namespace

namespace items {

// An index outside 0..count means append, so -1 adds at the end. The height can be set only after
// the insert, since it belongs to the item at the returned index.
int insert(ComposerState& s, int index, std::string_view text)
{
    const auto list = main_list_window(s);
    const int count = platform::list_count(list);
    if (index < 0 || index > count) index = count;
    const int at = platform::list_insert(list, index, text);
    if (at >= 0 && is_image_line(text)) platform::list_set_item_height(list, at, image_item_height);
    return at;
}

bool erase(ComposerState& s, int index) { return platform::list_delete(main_list_window(s), index) >= 0; }

void set_all(ComposerState& s, const std::vector<std::string>& lines)
{
    const auto list = main_list_window(s);
    platform::list_set_redraw(list, false);
    platform::list_clear(list);
    for (const auto& line : lines) insert(s, -1, line);
    platform::list_set_redraw(list, true);
}

} // namespace items

int line_count(const ComposerState& s) { return platform::list_count(main_list_window(s)); }

int get_selection(const ComposerState& s, std::string* text)
{
    const auto list = main_list_window(s);
    const int selected = platform::list_selection(list);
    if (selected < 0) {
        if (text) text->clear();
        return line_count(s) - 1;
    }
    if (text) *text = platform::list_text(list, selected);
    return selected;
}

void insert_line(ComposerState& s, std::string_view text)
{
    int p = s.insertion_index;
    if (p < 0) p = get_selection(s);
    const int count = line_count(s);
    if (p < 0 || p > count) p = count;

    std::string line(text);
    if (line.size() > line_capacity) {
        line.resize(line_capacity);
        platform::message_box("Line cut to 255 characters:\n" + line, "Vorlin", platform::box::ok);
    }
    p = items::insert(s, p, line);
    if (p < 0) return;   // no main list to hold it
    record_edit(s, {ListEdit::Kind::insert, p, line, {}, {}});
    ++p;
    select_or_clear(s, p);
    s.insertion_index = p;
    s.card_saved = false;
}

void insert_line(ComposerState& s)
{
    int p = s.insertion_index;
    if (p < 0) p = get_selection(s);
    const int count = line_count(s);
    if (p < 0 || p > count) p = count;
    select_or_clear(s, p);
    s.insertion_index = p;
    s.card_saved = false;
}

void insert_joined(ComposerState& s, std::string_view first, std::string_view second)
{
    std::string joined(first);
    joined += second;
    insert_line(s, joined);
}

int find_line(const ComposerState& s, FindMode mode, int start, std::string_view text)
{
    const auto list = main_list_window(s);
    const int count = platform::list_count(list);
    const int from = start > 0 ? start : 0;
    auto hit = [&](int i) { return matches(mode, platform::list_text(list, i), text); };
    // Line `from` itself is tested last, in the second loop. With start 3 in six lines the order
    // is 4, 5, 0, 1, 2, 3, and a first hit at 0 to 2 gives -1. With start -1 it is 1 to 5, then 0,
    // and a hit at 0 counts.
    for (int i = from + 1; i < count; ++i)
        if (hit(i)) return i;
    for (int i = 0; i <= from && i < count; ++i)
        if (hit(i)) return i < start ? -1 : i;
    return -1;
}

bool get_line(const ComposerState& s, int index, std::string& text)
{
    const auto list = main_list_window(s);
    if (index < 0 || index >= platform::list_count(list)) return false;
    text = platform::list_text(list, index);
    return true;
}

// Gives an empty string both for an empty line and for an index outside the list; get_line tells
// the two apart.
std::string line_text(const ComposerState& s, int index)
{
    std::string text;
    get_line(s, index, text);
    return text;
}

// The text is read before the erase because the undo record needs it. insertion_index stays as it
// was, so a caller that inserts into the gap sets it first.
void delete_line(ComposerState& s, int index)
{
    std::string text;
    if (!get_line(s, index, text)) return;
    if (items::erase(s, index)) record_edit(s, {ListEdit::Kind::erase, index, text, {}, {}});
}

void select_line(const ComposerState& s, int index) { platform::list_select(main_list_window(s), index); }

int skip_clearall(const ComposerState& s, int index)
{
    const int count = line_count(s);
    int i = index < 0 ? 0 : index;
    while (i < count && language::same_ignoring_case(line_text(s, i), ">clearall")) ++i;
    return i < count ? i : count;
}

std::vector<std::string> all_lines(const ComposerState& s)
{
    const auto list = main_list_window(s);
    std::vector<std::string> lines;
    const int count = platform::list_count(list);
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) lines.push_back(platform::list_text(list, i));
    return lines;
}

void load_lines(ComposerState& s, const std::vector<std::string>& lines)
{
    items::set_all(s, lines);
    clear_undo_history(s);
}

void replace_all_lines(ComposerState& s, const std::vector<std::string>& lines)
{
    // The old lines have to be copied before set_all clears the list box that holds them.
    std::vector<std::string> before = all_lines(s);
    items::set_all(s, lines);
    record_edit(s, {ListEdit::Kind::replace_all, 0, {}, std::move(before), lines});
}

} // namespace composer
