// The main list's commands entered in the command table.
#include "composer/list_commands.h"

#include "composer/browser.h"
#include "composer/command_table.h"
#include "composer/composer_state.h"

#include "resources/identifiers.h"

#include "platform/messages.h"

namespace composer {

namespace cmd = resources::cmd;

void set_list_commands()
{
    auto plain = [](void (*f)()) { return [f](unsigned) { f(); }; };
    set_command(cmd::delay_half, [](unsigned) { add_fixed_delay(".5"); });
    set_command(cmd::delay_1, [](unsigned) { add_fixed_delay("1"); });
    set_command(cmd::delay_2, [](unsigned) { add_fixed_delay("2"); });
    set_command(cmd::delay_4, [](unsigned) { add_fixed_delay("4"); });
    set_command(cmd::delay_8, [](unsigned) { add_fixed_delay("8"); });
    set_command(cmd::delay_specify, plain(add_typed_delay));
    set_command(cmd::add_wait, plain(add_wait));
    set_command(cmd::add_exit, plain(add_exit));
    set_command(cmd::add_comment, plain(add_comment));
    for (int id : {cmd::add_gif, cmd::add_bmp, cmd::add_other, cmd::add_sound, cmd::add_midi})
        set_command(id, [id](unsigned) { add_file(id); });
    set_command(cmd::add_colors, [](unsigned) { add_colors_from(); });
    set_command(cmd::add_text, plain(add_message_text));
    set_command(cmd::add_loop, plain(add_loop));
    // In a browse listing Cut deletes a file and a double click opens.
    set_command(cmd::cut, [](unsigned) {
        if (composer_state().browse_mode != 0) delete_browsed_file(composer_state(), player::program());
        else cut_line();
    });
    set_command(cmd::copy, plain(copy_line));
    set_command(cmd::paste, plain(paste_line));
    set_command(cmd::delete_line, plain(delete_selected_line));
    set_command(cmd::edit_entry, plain(edit_entry));
    // A double click on the main list; its other notifications do nothing.
    set_command(resources::control::main_list, [](unsigned notification) {
        if (notification != platform::notify::double_click) return;
        if (composer_state().browse_mode != 0) open_browsed_entry(composer_state(), player::program());
        else edit_entry();
    });
    set_command(cmd::undo, plain(undo_list_change));
    set_command(cmd::redo, plain(redo_list_change));
}

} // namespace composer
