#pragma once
// The browser: instead of a playlist the main list shows a folder's
// categories (its subfolders, each in square brackets, "[..]" going up)
// and cards, or its images. Double clicking walks the folders and opens
// cards and playlists; Cut deletes a file of the listing.

#include "composer/composer_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace composer {

inline constexpr std::string_view browse_label_prefix = "Categories && Samples:  ";
inline constexpr std::string_view browse_refusal_text = "Select a category or open a card.";
inline constexpr std::string_view delete_question_text = "Delete above from disk?";
inline constexpr std::string_view delete_failed_text = "Unable to delete above file.";

// The entries of `folder` for browse mode 1 (cards and categories; a folder
// whose name ends in LIB also shows its pictures) or 2 (images), sorted
// without regard to letter case. Hidden names (a leading dot) and the
// program's own files are left out.
std::vector<std::string> read_listing(const std::string& folder, int browse_mode);

// The program's own files (vorlin, vlpak, install, with or without ".exe"),
// letter case ignored.
bool is_program_file(std::string_view name);

// Fills the main list with the listing of the working directory (the
// current directory), with the label above it; entries with a picture get
// the thumbnail's height. The saved window rectangle is not touched.
void list_directory(ComposerState& s);

// Browse > Samples (359, the folder `samples_dir`), Local dir. (362) and
// Images (441, both the current directory).
void browse(ComposerState& s, int command, const std::string& samples_dir);

// A double click on the listing's selected entry: into a category, up with
// "[..]", or open a card or playlist.
void open_browsed_entry(ComposerState& s);

// Cut in a listing: deletes the selected file after asking.
void delete_browsed_file(ComposerState& s);

// Show Thumbnails (914): switches thumbnails on or off.
void toggle_thumbnails(ComposerState& s);

// The first start after an install: the install sets "Installed" and
// clears "Introduced" in the settings. When Installed is set and
// Introduced is not, the Introduction is shown and the samples are listed
// as Browse > Samples lists them, and Introduced is set, so later starts
// open as usual. True when it did so.
bool welcome_after_install(ComposerState& s, const std::string& samples_dir);

// Enters the Browse commands and Show Thumbnails, and reads the thumbnail
// setting.
void set_browser_commands(ComposerState& s);

} // namespace composer
