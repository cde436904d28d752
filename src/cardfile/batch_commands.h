#pragma once
// The batch commands of cards, run without a window: messages print as
// "caption: text" on stderr and questions take their safe answer (No or
// Cancel). Each takes the words after its option and returns the exit code:
// 0 done, 1 the work failed, 2 the words were wrong.
//
//   --build PLAYLIST [--output FILE] [--preview]
//       writes the packed card (beside the playlist, with the extension
//       ".VLN", unless --output names it; a preview goes to "~PREVIEW.VLN" in
//       the current directory and carries its files uncompressed). File names
//       in the playlist are taken from the playlist's directory. A failed
//       build leaves the file as far as it was written.
//   --info CARD
//       lists every block on stdout: offset, kind, tag and what it holds
//       (control lines in full).
//   --extract CARD DIR
//       unpacks every embedded file into DIR (created when missing) under
//       the name the player gives it ("1~MRW.WAV", ...).

#include <string>
#include <vector>

namespace cardfile {

int build_command(const std::vector<std::string>& args);
int info_command(const std::vector<std::string>& args);
int extract_command(const std::vector<std::string>& args);

} // namespace cardfile
