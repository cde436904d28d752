#include "composer/command_table.h"

#include "composer/composer_state.h"
#include "composer/undo_history.h"

namespace composer {

namespace {

std::map<int, CommandHandler>& table() { return composer_state().commands; }

} // namespace

void set_command(int id, CommandHandler handler) { table()[id] = std::move(handler); }

bool has_command(int id) { return table().contains(id); }

bool run_command(int id, unsigned notification)
{
    auto it = table().find(id);
    if (it == table().end()) return false;
    // A copy: a handler may enter commands while it runs.
    CommandHandler handler = it->second;
    UndoStep step;
    handler(notification);
    return true;
}

} // namespace composer
