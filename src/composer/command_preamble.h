#pragma once
// The steps every command to the main window passes before its own
// handling: the offer to load a playlist edited outside, the browse-mode
// guards, the end of frame pacing, and noting that a composer command was
// given.

namespace composer {

struct ComposerState;

// False when the preamble has dealt with the command (it goes no further).
bool command_preamble(ComposerState& s, int id);

} // namespace composer
