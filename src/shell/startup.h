#pragma once
// Program start: the shared tables, the settings read at start, the card
// marker, and the choice of the file the main window tries first.

#include <functional>
#include <string_view>

namespace shell {

// Clears every shared table of the player, the codecs and the card reader
// to its start state. False when memory ran out.
bool allocate_shared_tables();

// Everything before the main window opens. `command_line` is the file to
// play, or empty. `allocate` stands for allocate_shared_tables (tests
// replace it to see the out-of-memory path). Returns false when the program
// must end at once ("Insufficient Memory" has been shown).
bool start_up(std::string_view command_line, const std::function<bool()>& allocate = allocate_shared_tables);

// The program: start_up, then the main window until it closes. Returns 0.
int program_entry(std::string_view command_line, const std::function<bool()>& allocate = allocate_shared_tables);

} // namespace shell
