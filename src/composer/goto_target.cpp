/*
 * Lets the user pick a line and inserts `prefix` joined to that line's label. A picked label is
 * used as it is, then a label directly above; otherwise the line's own text is proposed as a new
 * label. The caller sets the insertion index beforehand, and it is borrowed here to place the new
 * label.
 */
#include "composer/goto_target.h"

#include "composer/ask_text.h"
#include "composer/composer_state.h"
#include "composer/main_list.h"

#include "platform/message_box.h"

#include <string>

namespace composer {

namespace {

bool starts_label(std::string_view line) { return !line.empty() && line[0] == '#'; }

// A label must not look like a command, comment, legacy line or another
// label, must say something, and must be short.
bool label_usable(std::string_view label)
{
    // The size counts the "#", so 1 to 13 characters may follow it.
    if (label.size() < 2 || label.size() >= label_limit) return false;
    const char first = label[1];
    return first != '>' && first != ';' && first != ' ' && first != '#';
}

} // namespace

bool select_goto_target(ComposerState& s, std::string_view prompt, std::string_view prefix)
{
    const int i = pick_line(s, prompt);
    if (i < 0) return false;

    std::string label = line_text(s, i);
    if (!starts_label(label)) {
        const std::string above = i > 0 ? line_text(s, i - 1) : std::string();
        if (starts_label(above)) {
            label = above;
        } else {
            label = "#" + label;
            for (;;) {
                // Cancel returns before anything has been inserted.
                while (!label_usable(label)) {
                    std::string typed = label.substr(1);
                    if (ask_text(s, "loop/goto", "enter a unique label:", typed) != ask_ok) return false;
                    label = "#" + typed;
                }
                const int found = find_line(s, FindMode::exact, -1, label);
                if (found >= 0 && found != i && found != i - 1) {
                    platform::message_box("Duplicate label!", label, platform::box::icon_exclamation);
                    std::string typed = label.substr(1);
                    if (ask_text(s, "loop/goto", "enter a unique label:", typed) != ask_ok) return false;
                    label = "#" + typed;
                    // The retyped label goes through both checks again.
                    continue;
                }
                if (found < 0) {
                    const int target = s.insertion_index;
                    s.insertion_index = i;
                    insert_line(s, label);
                    // The label pushes line i and those below down by one. With i = 3, a target of
                    // 5 becomes 6 to stay at the same place, while a target of 2 stays 2.
                    s.insertion_index = i <= target ? target + 1 : target;
                } else {
                    label = line_text(s, found);
                }
                break;
            }
        }
    }
    insert_joined(s, prefix, label);
    return true;
}

} // namespace composer
