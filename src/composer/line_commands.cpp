// Add menu commands that insert a fixed or typed line at the selection:
// delays, the wait for input, exit, and comments or typed commands.
#include "composer/list_commands.h"

#include "composer/ask_text.h"
#include "composer/composer_state.h"
#include "composer/main_list.h"

#include <string>

namespace composer {

void insert_at_selection(ComposerState& s, std::string_view line)
{
    s.insertion_index = -1;
    insert_line(s, line);
}

void add_fixed_delay(ComposerState& s, std::string_view seconds) { insert_at_selection(s, ">delay " + std::string(seconds) + " seconds"); }

void add_typed_delay(ComposerState& s)
{
    std::string text = "30";
    if (ask_text(s, "Vorlin", "Enter seconds.fraction:", text) != ask_ok) return;
    add_fixed_delay(s, text);
}

void add_wait(ComposerState& s) { insert_at_selection(s, ">delay 999"); }

void add_exit(ComposerState& s) { insert_at_selection(s, ">exit"); }

void add_comment(ComposerState& s)
{
    std::string text;
    if (ask_text(s, "", "Comment (or special command):", text) != ask_ok) return;
    if (!text.empty() && (text[0] == '>' || text[0] == '#')) insert_at_selection(s, text);
    else if (!text.empty()) insert_at_selection(s, "; " + text);
    else insert_at_selection(s, "");
}

} // namespace composer
