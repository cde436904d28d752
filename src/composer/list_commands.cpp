// The main list's commands entered in the command table.
#include "composer/list_commands.h"

#include "composer/command_table.h"

#include "resources/identifiers.h"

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
    set_command(cmd::undo, plain(undo_list_change));
    set_command(cmd::redo, plain(redo_list_change));
}

} // namespace composer
