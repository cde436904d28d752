// Edit > Undo and Edit > Redo: the main list's changes, back and forth.
#include "composer/list_commands.h"

#include "composer/undo_history.h"

namespace composer {

void undo_list_change(ComposerState& s) { undo(s); }
void redo_list_change(ComposerState& s) { redo(s); }

} // namespace composer
