#pragma once
// The safe-open rule. A card is outside input: a file it carries that the
// media player cannot play would be opened with the desktop's application
// for its type, and for a program, a script, a desktop entry or a document
// with scripts in it that application may run code. So a file is handed
// to the desktop only when it is known to be media, never because it looks
// harmless:
//   - its first bytes are those of a sound, music, a film or a raster
//     picture (platform/media_kind.h), and its name's type is one that goes
//     with that kind, so the desktop, whether it goes by the name or by the
//     content, opens it as that kind;
//   - no desktop-entry group ("[Desktop Entry]", "[KDE Desktop Entry]",
//     "[Desktop Action ...]") stands in its first 4 KB;
//   - it is a regular file that no one may run (no execute bit) and that
//     can be read.
// Files unpacked from a card are created without execute bits and never
// given one, so nothing a card carries becomes a program.

#include <string_view>

namespace platform {

// Whether a file called `name` whose first bytes are `start` is media that
// may be handed on (the content part of the rule above).
bool is_openable_content(std::string_view name, std::string_view start);

// Whether the file may be handed to the desktop's application for it.
bool is_safe_to_open(std::string_view path);

// Opens the file with the desktop's application for it, when the rule lets
// it; false when it was refused or could not be opened.
bool open_with_associated_program(std::string_view path);

} // namespace platform
