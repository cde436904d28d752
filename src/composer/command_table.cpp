#include "composer/command_table.h"

#include "composer/composer_state.h"
#include "composer/undo_history.h"

namespace composer {

void set_command(ComposerState& s, int id, CommandHandler handler) { s.commands[id] = std::move(handler); }

bool has_command(const ComposerState& s, int id) { return s.commands.contains(id); }

bool run_command(ComposerState& s, int id, unsigned notification)
{
    auto it = s.commands.find(id);
    if (it == s.commands.end()) return false;
    // A copy: a handler may enter commands while it runs.
    CommandHandler handler = it->second;
    UndoStep step(s);
    handler(s, notification);
    return true;
}

} // namespace composer
