// Add menu commands that insert a fixed or typed line at the selection:
// delays, the wait for input, exit, and comments or typed commands.
#include "composer/list_commands.h"

#include "composer/ask_text.h"
#include "composer/composer_state.h"
#include "composer/main_list.h"

#include <string>

namespace composer {

void insert_at_selection(std::string_view line)
{
    composer_state().insertion_index = -1;
    insert_line(line);
}

void add_fixed_delay(std::string_view seconds) { insert_at_selection(">delay " + std::string(seconds) + " seconds"); }

void add_typed_delay()
{
    std::string text = "30";
    if (ask_text("Vorlin", "Enter seconds.fraction:", text) != ask_ok) return;
    add_fixed_delay(text);
}

void add_wait() { insert_at_selection(">delay 999"); }

void add_exit() { insert_at_selection(">exit"); }

void add_comment()
{
    std::string text;
    if (ask_text("", "Comment (or special command):", text) != ask_ok) return;
    if (!text.empty() && (text[0] == '>' || text[0] == '#')) insert_at_selection(text);
    else if (!text.empty()) insert_at_selection("; " + text);
    else insert_at_selection("");
}

} // namespace composer
