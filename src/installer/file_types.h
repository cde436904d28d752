#pragma once
// File types on a freedesktop desktop. A type ".VLN" opened by the program
// P becomes:
//   the MIME type application/x-P-vln, with the description as its comment
//   and the glob *.vln, in $XDG_DATA_HOME/mime/packages/P-vln.xml, after
//   which update-mime-database rebuilds $XDG_DATA_HOME/mime;
//   the handler $XDG_DATA_HOME/applications/P-vln.desktop, whose Exec is
//   the program followed by the arguments ("%1" standing for the file);
//   that handler as the type's default in $XDG_CONFIG_HOME/mimeapps.list.
// Registering a type again replaces its description and its command.

#include <optional>
#include <string>
#include <string_view>

namespace installer {

// The MIME type a file type becomes for `program_path` (a script path).
std::string mime_type_for(std::string_view type, std::string_view program_path);
// The desktop entry's file name that opens it.
std::string handler_entry_for(std::string_view type, std::string_view program_path);

// The MIME type that files of `type` have on this system already (from the
// globs of the user's and the system's type databases) when an application
// of the desktop opens that type; nullopt when no other type than
// `program_path`'s own claims them, or no application opens the one that
// does. Registering the type then would take the files over from that
// application.
std::optional<std::string> existing_type_of(std::string_view type, std::string_view program_path);

// Every step runs even when one before it failed. The result holds a note
// for each step that failed: its name ("HKEY", "file type", "key open",
// "file assoc"), a blank, an error code in decimal and "; ".
std::string register_file_type(std::string_view type, std::string_view description,
                               std::string_view program_path, std::string_view arguments);

} // namespace installer
