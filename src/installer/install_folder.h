#pragma once
// Where an install script may write. A downloaded installer is outside
// input, so its files go into one folder, the install folder, and nowhere
// else (program groups and file types go into the menu and type folders
// the installer owns, under names it makes itself):
//   - the install folder is the folder of the script's first DIR; once the
//     user has pressed Install, the first DIR after it, which must lie in
//     the folder the "Install to:" field held;
//   - every later DIR stays in the install folder;
//   - a file copied (CPY, TDT "P") is named relative to the target folder,
//     without "..", and lands in the install folder;
//   - files are copied only into an install folder of its own: not the
//     root, the home folder or a folder above it, and not inside a hidden
//     folder of the home folder (~/.config, where files start programs at
//     login), unless the user typed that folder or it lies in the folder
//     that stands in for the Windows directory.
// Paths are compared as this system names them, after "." and ".." are
// taken out, so two spellings of one folder are one folder.

#include <optional>
#include <string>
#include <string_view>

namespace installer {

class InstallFolder {
public:
    // Install was pressed with `field` in the "Install to:" field (a script
    // path); the install folder is chosen anew, inside it.
    void confirm(std::string_view field);

    // DIR `script_dir`: nullopt when it may be the target folder (the first
    // becomes the install folder), else why not.
    std::optional<std::string> enter(std::string_view script_dir);

    // A copy of `file` into the target folder `target_dir` (script paths):
    // nullopt when it may be written, else why not.
    std::optional<std::string> check_copy(std::string_view target_dir, std::string_view file) const;

    // The install folder as this system names it; empty before the first DIR.
    const std::string& root() const { return root_; }

private:
    std::string root_;
    std::string confirmed_;   // the field's folder, when Install was pressed with one
    bool chosen_by_user_ = false;
};

// The absolute path of this system for a script path, "." and ".." taken
// out as written (a ".." at the root stays at the root).
std::string normal_system_path(std::string_view script_path);

// Whether `path` is `folder` or lies in it (both normal system paths).
bool is_in_folder(std::string_view path, std::string_view folder);

} // namespace installer
