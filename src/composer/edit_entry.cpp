// Edit > Edit entry (and a double click on a line), and the Text Wizard's
// two commands: Add > Message text and the INPUT dialog's Text Wizard.
#include "composer/list_commands.h"

#include "composer/ask_text.h"
#include "composer/composer_state.h"
#include "composer/main_list.h"
#include "composer/text_wizard.h"

#include "platform/message_box.h"

#include <string>

namespace composer {

void edit_entry(ComposerState& s)
{
    std::string text;
    const int i = get_selection(s, &text);
    if (i < 0) return;
    // With nothing selected this is the last line.
    get_line(s, i, text);
    const bool was_blank = !text.empty() && text[0] == ' ';
    if (ask_text(s, "Edit", "Playlist item:", text) != ask_ok) return;
    if (s.browse_mode != 0) return;
    if (was_blank && (text.empty() || text[0] != ' ') &&
        platform::message_box("First character no longer blank!", "Warning",
                              platform::box::ok_cancel | platform::box::icon_exclamation) != platform::Answer::ok)
        return;
    delete_line(s, i);
    s.insertion_index = i;
    insert_line(s, text);
}

void add_message_text(ComposerState& s)
{
    if (s.players) start_new_message(s, s.players->player());
}

void text_wizard_on_selection(ComposerState& s)
{
    if (s.players) start_on_message(s, s.players->player(), get_selection(s), false);
}

} // namespace composer
