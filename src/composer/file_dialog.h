#pragma once
// The open-file dialog as the composer asks it: the main list is not drawn
// and message boxes are quiet while it is up, and afterwards the current
// directory is the working directory again, whatever the dialog did.

#include <optional>
#include <string>
#include <string_view>

namespace composer {

struct ComposerState;

// The chosen file's full path, or nothing for Cancel.
std::optional<std::string> file_dialog(ComposerState& s, std::string_view pattern, std::string_view start_dir);

} // namespace composer
