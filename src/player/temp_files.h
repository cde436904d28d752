#pragma once
// Where the files a card carries are unpacked while it plays: a private
// directory made for this run (see platform/private_dir.h), under the names
// the card format gives them ("3~MRW.WAV"), removed with the object, at the
// end of the program.

#include "cardfile/file_table.h"
#include "platform/private_dir.h"

#include <string>
#include <string_view>
#include <vector>

namespace player {

class TempFiles {
public:
    // Makes the run's directory on first use and sends the files of `files`
    // there. Returns the directory (empty when none could be made: the
    // files then go to the current directory).
    const std::string& use(cardfile::FileTable& files);

    // Deletes the files unpacked from the last card.
    void delete_files() const { dir_.delete_files(); }

    // Removes the directory and its files; `files` go to the current directory.
    void remove(cardfile::FileTable& files);

    // The scratch files a run writes outside its private directory (the
    // silent sound, the preview card) are noted when this run creates them;
    // at its end the run deletes only those. A file of that name that was
    // there before the run, or that another program wrote there (a preview
    // of `vorlin --build --preview`), stays.
    void note_created_file(std::string_view path);
    // Deletes the file when this run noted it, and forgets it; false otherwise.
    bool delete_created_file(std::string_view path);
    // Deletes every file this run noted (at the end of the program).
    void delete_created_files();

private:
    platform::PrivateDir dir_;
    // Full paths of the files noted.
    std::vector<std::string> created_;
};

} // namespace player
