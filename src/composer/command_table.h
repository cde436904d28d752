#pragma once
// The composer's commands by identifier: each command is one function,
// kept in the file named for what it does, and entered here. The file
// commands enter theirs with set_command from their own files.

#include <functional>

namespace composer {

struct ComposerState;

// A command's handler gets the composer's state and the notification code
// of the control that sent it (0 for menus and buttons).
using CommandHandler = std::function<void(ComposerState& s, unsigned notification)>;

// Enters (or replaces) the handler of `id`.
void set_command(ComposerState& s, int id, CommandHandler handler);
bool has_command(const ComposerState& s, int id);

// Runs the handler of `id` as one undo step; an identifier without a
// handler does nothing. Returns whether there was a handler.
bool run_command(ComposerState& s, int id, unsigned notification);

// Enters the commands of the main list: adding lines, editing, the
// clipboard, undo and redo.
void set_list_commands(ComposerState& s);

} // namespace composer
