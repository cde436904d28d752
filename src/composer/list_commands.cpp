// The main list's commands entered in the command table.
#include "composer/list_commands.h"

#include "composer/browser.h"
#include "composer/command_table.h"
#include "composer/composer_state.h"

#include "resources/composer_dialogs.h"
#include "resources/identifiers.h"

#include "platform/messages.h"

namespace composer {

namespace cmd = resources::cmd;

// Each handler gets the composer state and a notification code. Only the main list's own handler
// looks at the code; the others ignore it.
void set_list_commands(ComposerState& state)
{
    // Wraps a function that takes only the state into a table handler. The pointer `f` is captured
    // by value, because the handler outlives this call.
    auto plain = [](void (*f)(ComposerState&)) { return [f](ComposerState& s, unsigned) { f(s); }; };
    // The text is put into the line unchanged, so this one inserts ">delay .5 seconds".
    set_command(state, cmd::delay_half, [](ComposerState& s, unsigned) { add_fixed_delay(s, ".5"); });
    set_command(state, cmd::delay_1, [](ComposerState& s, unsigned) { add_fixed_delay(s, "1"); });
    set_command(state, cmd::delay_2, [](ComposerState& s, unsigned) { add_fixed_delay(s, "2"); });
    set_command(state, cmd::delay_4, [](ComposerState& s, unsigned) { add_fixed_delay(s, "4"); });
    set_command(state, cmd::delay_8, [](ComposerState& s, unsigned) { add_fixed_delay(s, "8"); });
    set_command(state, cmd::delay_specify, plain(add_typed_delay));
    set_command(state, cmd::add_wait, plain(add_wait));
    set_command(state, cmd::add_exit, plain(add_exit));
    set_command(state, cmd::add_comment, plain(add_comment));
    // These five share add_file, which tells them apart by the id; each handler keeps its own copy
    // of it.
    for (int id : {cmd::add_gif, cmd::add_bmp, cmd::add_other, cmd::add_sound, cmd::add_midi})
        set_command(state, id, [id](ComposerState& s, unsigned) { add_file(s, id); });
    // add_colors_from returns a bool and so does not fit the void pointer that `plain` takes; the
    // result is dropped here.
    set_command(state, cmd::add_colors, [](ComposerState& s, unsigned) { add_colors_from(s); });
    set_command(state, cmd::add_text, plain(add_message_text));
    set_command(state, resources::input_control::text_wizard, plain(text_wizard_on_selection));
    set_command(state, cmd::add_loop, plain(add_loop));
    // In a browse listing Cut deletes a file and a double click opens.
    set_command(state, cmd::cut, [](ComposerState& s, unsigned) {
        // browse_mode is read when the command runs, not when the table is filled, so one entry
        // serves both kinds of listing.
        if (s.browse_mode != 0) delete_browsed_file(s);
        else cut_line(s);
    });
    set_command(state, cmd::copy, plain(copy_line));
    set_command(state, cmd::paste, plain(paste_line));
    set_command(state, cmd::delete_line, plain(delete_selected_line));
    set_command(state, cmd::edit_entry, plain(edit_entry));
    // A double click on the main list; its other notifications do nothing.
    set_command(state, resources::control::main_list, [](ComposerState& s, unsigned notification) {
        // The code has to be tested first, or every other notification from the list would open
        // the entry or start editing it.
        if (notification != platform::notify::double_click) return;
        if (s.browse_mode != 0) open_browsed_entry(s);
        else edit_entry(s);
    });
    set_command(state, cmd::undo, plain(undo_list_change));
    set_command(state, cmd::redo, plain(redo_list_change));
}

} // namespace composer
