/*
 * Keeps the playlist in the list box itself; no second copy of the lines is held here. The
 * insertion index, negative for "at the selection", lives in the composer state and moves past
 * each inserted line, so inserts in a row stay in order. Changes go through the raw item functions
 * and are then recorded for undo, except in load_lines, which drops the history. Of these
 * operations only the two insert_line forms clear card_saved.
 */
#include "composer/main_list.h"

#include "composer/composer_state.h"
#include "composer/line_classes.h"
#include "composer/list_items.h"
#include "composer/undo_history.h"

#include "platform/list_box.h"
#include "platform/message_box.h"

#include <cctype>

namespace composer {

namespace {

// The casts matter: tolower does not accept the negative values a plain char can have.
bool same_no_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Letter case is ignored in both branches. Any mode but exact compares only the start of the line,
// so an empty text then matches every line.
bool matches(FindMode mode, std::string_view line, std::string_view text)
{
    if (mode == FindMode::exact) return same_no_case(line, text);
    return line.size() >= text.size() && same_no_case(line.substr(0, text.size()), text);
}

// Selects line p, or nothing when p is the count.
void select_or_clear(int p)
{
    platform::list_select(main_list_window(), p < line_count() ? p : -1);
}

} // namespace

namespace items {

int insert(int index, std::string_view text)
{
    const auto list = main_list_window();
    const int count = platform::list_count(list);
    // Any index out of range means append; set_all relies on this by passing -1.
    if (index < 0 || index > count) index = count;
    const int at = platform::list_insert(list, index, text);
    if (at >= 0 && is_image_line(text)) platform::list_set_item_height(list, at, image_item_height);
    return at;
}

bool erase(int index) { return platform::list_delete(main_list_window(), index) >= 0; }

void set_all(const std::vector<std::string>& lines)
{
    const auto list = main_list_window();
    // Redrawing is off during the refill, so the list is not repainted for each line.
    platform::list_set_redraw(list, false);
    platform::list_clear(list);
    for (const auto& line : lines) insert(-1, line);
    platform::list_set_redraw(list, true);
}

} // namespace items

int line_count() { return platform::list_count(main_list_window()); }

// With nothing selected the result is the last line's index and `text` is cleared; an empty list
// gives -1.
int get_selection(std::string* text)
{
    const auto list = main_list_window();
    const int selected = platform::list_selection(list);
    if (selected < 0) {
        if (text) text->clear();
        return line_count() - 1;
    }
    if (text) *text = platform::list_text(list, selected);
    return selected;
}

void insert_line(std::string_view text)
{
    auto& s = composer_state();
    int p = s.insertion_index;
    if (p < 0) p = get_selection();
    const int count = line_count();
    if (p < 0 || p > count) p = count;

    std::string line(text);
    if (line.size() > line_capacity) {
        // Cut before the insert, so that the list and the undo record hold the same text.
        line.resize(line_capacity);
        platform::message_box("Line cut to 255 characters:\n" + line, "Vorlin", platform::box::ok);
    }
    p = items::insert(p, line);
    if (p < 0) return;   // no main list to hold it
    record_edit({ListEdit::Kind::insert, p, line, {}, {}});
    ++p;
    select_or_clear(p);
    s.insertion_index = p;
    s.card_saved = false;
}

// Settles the index and the selection as the other form does, but adds no line and records no
// edit.
void insert_line()
{
    auto& s = composer_state();
    int p = s.insertion_index;
    if (p < 0) p = get_selection();
    const int count = line_count();
    if (p < 0 || p > count) p = count;
    select_or_clear(p);
    s.insertion_index = p;
    s.card_saved = false;
}

void insert_joined(std::string_view first, std::string_view second)
{
    std::string joined(first);
    joined += second;
    insert_line(joined);
}

int find_line(FindMode mode, int start, std::string_view text)
{
    const auto list = main_list_window();
    const int count = platform::list_count(list);
    const int s = start > 0 ? start : 0;
    auto hit = [&](int i) { return matches(mode, platform::list_text(list, i), text); };
    for (int i = s + 1; i < count; ++i)
        if (hit(i)) return i;
    for (int i = 0; i <= s && i < count; ++i)
        if (hit(i)) return i < start ? -1 : i;
    return -1;
}

bool get_line(int index, std::string& text)
{
    const auto list = main_list_window();
    if (index < 0 || index >= platform::list_count(list)) return false;
    text = platform::list_text(list, index);
    return true;
}

// An index outside the list gives the same empty string as an empty line; get_line tells the two
// apart.
std::string line_text(int index)
{
    std::string text;
    get_line(index, text);
    return text;
}

void delete_line(int index)
{
    std::string text;
    // The text is fetched before the erase because the undo record needs it to bring the line
    // back.
    if (!get_line(index, text)) return;
    if (items::erase(index)) record_edit({ListEdit::Kind::erase, index, text, {}, {}});
}

void select_line(int index) { platform::list_select(main_list_window(), index); }

int skip_clearall(int index)
{
    const int count = line_count();
    int i = index < 0 ? 0 : index;
    while (i < count && same_no_case(line_text(i), ">clearall")) ++i;
    // An index past the end comes back as the count, as does a list with nothing but ">clearall"
    // from there on.
    return i < count ? i : count;
}

std::vector<std::string> all_lines()
{
    const auto list = main_list_window();
    std::vector<std::string> lines;
    const int count = platform::list_count(list);
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) lines.push_back(platform::list_text(list, i));
    return lines;
}

void load_lines(const std::vector<std::string>& lines)
{
    items::set_all(lines);
    // The old records refer to lines that are gone, so they cannot be applied to the new list.
    clear_undo_history();
}

void replace_all_lines(const std::vector<std::string>& lines)
{
    // Copied before set_all clears the list; the whole exchange is then recorded as one edit.
    std::vector<std::string> before = all_lines();
    items::set_all(lines);
    record_edit({ListEdit::Kind::replace_all, 0, {}, std::move(before), lines});
}

} // namespace composer
