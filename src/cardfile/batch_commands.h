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
//       build leaves the card that was there before. The build fails, and
//       writes nothing, for a playlist that is not a regular file, one
//       with no lines, and an output that names the playlist or a file
//       the playlist names; it also exits 1 when it went on to the end
//       after showing an error (an undefined loop label, ...). A line at
//       fault does not stop it: every fault of the playlist is shown
//       before it exits. Messages name the playlist line they came from,
//       once each with a count (build_messages.h); warnings of the
//       compiler go to stderr.
//   --info CARD
//       lists every block on stdout: offset, kind, tag and what it holds
//       (control lines in full). A file that holds no card, or a card
//       that ends early, is reported and exits 1.
//   --extract CARD DIR
//       unpacks every embedded file into DIR (created when missing) under
//       the name the player gives it ("1~MRW.WAV", ...), each file created
//       under its exact name in DIR as named. Any file that could not be
//       unpacked in full exits 1 and leaves no partial file.

#include <string>
#include <string_view>
#include <vector>

#include "cardfile/build_flow.h"

namespace cardfile {

inline constexpr std::string_view empty_playlist_text = "Above playlist is empty.";
inline constexpr std::string_view no_card_text = "No card in above file.";
inline constexpr std::string_view card_ends_early_text = "Above card ends before its trailer.";

int build_command(const std::vector<std::string>& args);
int info_command(const std::vector<std::string>& args);
int extract_command(const std::vector<std::string>& args);

} // namespace cardfile
