#pragma once
// vorlin --build PLAYLIST --web [--output FILE] [--loop] [--reverse-erase]
//
// Writes the web card of a playlist, an animated GIF, as the frame editor's
// Web card command does, without asking: --loop answers Yes to "Continuous
// looping?", --reverse-erase Yes to the erase-code question (a moving actor
// then restores the background colour, a drawing one the picture before).
// The card goes beside the playlist with the extension ".GIF" unless
// --output names it. Pictures are taken from the playlist's folder.
// Messages go to stderr as "caption: text".

#include <string>
#include <vector>

namespace shell {

// True when the words of a --build ask for the web card.
bool asks_for_web_card(const std::vector<std::string>& args);

// 0 when the web card was written; 1, leaving the file that was there,
// when the playlist cannot be read, a picture is refused, the walk
// stopped at a picture that is not a GIF or the file could not be
// written; 2 when the words were wrong.
int web_card_command(const std::vector<std::string>& args);

} // namespace shell
