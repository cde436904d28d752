#pragma once
// Where the files a card carries are unpacked while it plays: a private
// directory made for this run (see platform/private_dir.h), under the names
// the card format gives them ("3~MRW.WAV"), removed when the program ends.

#include <string>
#include <string_view>

namespace player {

// Makes the run's directory on first use and sends unpacked files there.
// Returns the directory (empty when none could be made: the files then go
// to the current directory).
const std::string& use_private_temp_directory();

// Deletes the files unpacked from the last card.
void delete_temp_files();

// Removes the directory and its files (at the end of the program).
void remove_temp_directory();

// The scratch files a run writes outside its private directory (the silent
// sound, the preview card) are noted when this run creates them; at its end
// the run deletes only those. A file of that name that was there before the
// run, or that another program wrote there (a preview of `vorlin --build
// --preview`), stays.
void note_created_file(std::string_view path);
// Deletes the file when this run noted it, and forgets it; false otherwise.
bool delete_created_file(std::string_view path);
// Deletes every file this run noted (at the end of the program).
void delete_created_files();

} // namespace player
