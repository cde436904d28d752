#pragma once
// The two small dialogs the composer asks with everywhere: a text question
// (the INPUT dialog) and a line picker over the main list (GLI_DLG).

#include <string>
#include <string_view>

namespace composer {

struct ComposerState;

inline constexpr int ask_ok = 1;
inline constexpr int ask_cancel = 2;
// At most this many characters come back from the INPUT dialog, except
// for a text that names a file: a path is never cut.
inline constexpr std::size_t ask_text_limit = 119;

// Asks with the INPUT dialog; `text` is the preset and, on OK, the answer.
// Returns ask_ok or ask_cancel. The View, Run and Text Wizard buttons close
// the dialog with ask_cancel and leave their command to run once the
// current command is over (take_posted_command).
int ask_text(ComposerState& s, std::string_view caption, std::string_view prompt, std::string& text);

// The command a button of the INPUT dialog left for the main window
// (912, 913, 363), or 0; taking it clears it.
int take_posted_command(ComposerState& s);

// Shows every line of the main list in GLI_DLG with the line at the
// insertion index selected; one click on a line picks it. Returns the
// picked index or -1.
int pick_line(ComposerState& s, std::string_view prompt);


} // namespace composer
