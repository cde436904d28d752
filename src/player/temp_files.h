#pragma once
// Where the files a card carries are unpacked while it plays: a private
// directory made for this run (see platform/private_dir.h), under the names
// the card format gives them ("3~MRW.WAV"), removed when the program ends.

#include <string>

namespace player {

// Makes the run's directory on first use and sends unpacked files there.
// Returns the directory (empty when none could be made: the files then go
// to the current directory).
const std::string& use_private_temp_directory();

// Deletes the files unpacked from the last card.
void delete_temp_files();

// Removes the directory and its files (at the end of the program).
void remove_temp_directory();

} // namespace player
