#pragma once
// The desktop's applications: which one is the default for a kind of file
// (xdg-mime), starting it with or without a file (gio launch on its
// desktop entry), and the user's text editor. Programs are started without
// a shell; a path always travels as one argument.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The desktop entry ("gimp.desktop") of the default application for a MIME
// type, or nothing when the desktop names none.
std::optional<std::string> default_application(std::string_view mime_type);

// Starts the application of a desktop entry, on `file` when one is given.
// False when the entry cannot be found or the launcher cannot be started.
bool start_application(std::string_view desktop_entry, std::string_view file = {});

// Opens a text file for editing: $VISUAL when set; else $EDITOR in a
// terminal when a terminal is configured ($TERMINAL, else the system's
// x-terminal-emulator); else the desktop's default application for plain
// text; else xdg-open. An editor variable's words are split at blanks (no
// shell reads them) and the path is added as one more argument. False when
// nothing could be started.
bool open_in_text_editor(std::string_view path);

} // namespace platform
