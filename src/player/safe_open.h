#pragma once
// The safe-open rule. A card is outside input: a file it carries that the
// media player cannot play would be opened with the desktop's application
// for its type, and for a program, a script or a desktop entry that
// application runs it. Such a file is never handed to the shell. It is
// judged by its name and by its content, since the desktop also judges by
// content:
//   - a name ending in a program, script or launcher type (exe, com, bat,
//     sh, py, jar, desktop, appimage, ... see is_program_name);
//   - content that starts with "#!" (a script for any interpreter), with
//     the ELF header, or with "MZ" (DOS and Windows programs, which Wine
//     runs);
//   - content whose first line that is neither blank nor a comment is
//     "[Desktop Entry]" (or cannot be found in the first 4 KB);
//   - a file that anyone may run (an execute bit is set), or that cannot be
//     read to be judged.
// Files unpacked from a card are created without execute bits and never
// given one, so nothing a card carries becomes a program.

#include <string_view>

namespace player {

// Whether the file name ends in a type that runs code when opened.
bool is_program_name(std::string_view name);

// Whether the file's first bytes are those of a program, a script or a
// desktop entry; `whole` when they are the whole file (otherwise a file
// whose first lines cannot be judged from them counts as a desktop entry).
bool is_program_content(std::string_view start, bool whole);

// Whether the file may be handed to the desktop's application for it.
bool is_safe_to_open(std::string_view path);

// Opens the file with the desktop's application for it, when the rule lets
// it; false when it was refused or could not be opened.
bool open_with_associated_program(std::string_view path);

} // namespace player
