#pragma once
// The build flow every card build shares (the composer's Save/Build and
// Preview, and the batch command): a full reset, then one or two passes over
// the playlist, each creating the output, writing "GIF89a", compiling every
// line and writing the trailer. A second pass is made when a loop referred to
// a label further down; only that pass reports labels that are never defined.

#include <functional>
#include <string>
#include <string_view>

#include "cardfile/playlist_lines.h"

namespace cardfile {

struct BuildOptions {
    std::string output;        // the card file to write
    std::string base_dir;      // where the playlist's relative file names are looked up
    bool preview = false;      // embed files uncompressed
    // Show "Re-building to resolve forward loops." before a second pass
    // (the composer does so outside previews and the Vazere Zidirire).
    bool announce_second_pass = true;
    // Writes what comes before "GIF89a" (the self-playing build's stub and
    // marker); false stops the build.
    std::function<bool()> before_header;
    // The texts of the playlist title line while files are included (an
    // empty text: show the playlist name again).
    std::function<void(std::string_view)> status;
    // Called after each pass that wrote and closed the whole output, with
    // the pass number (a self-playing build can patch the file here).
    std::function<void(int)> after_pass;
};

enum class BuildResult {
    built,
    failed,   // the reason was shown; the partly written file stays on disk
};

// Builds `playlist` (which the compiler may edit: a misplaced move line can
// be deleted on the author's word) into options.output.
BuildResult build_card(PlaylistLines& playlist, const BuildOptions& options);

// The number of passes the last build made (1 or 2).
int last_build_passes();

inline constexpr std::string_view rebuilding_text = "Re-building to resolve forward loops.";
inline constexpr std::string_view unable_to_create_text = "Unable to create above file.";
inline constexpr std::string_view unable_to_write_text = "Unable to write above file.";

} // namespace cardfile
