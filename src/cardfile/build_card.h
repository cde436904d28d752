#pragma once
// The build flow every card build shares (the composer's Save/Build and
// Preview, and the batch command): a full reset, then one or two passes over
// the playlist, each creating the output, writing "GIF89a", compiling every
// line and writing the trailer. A second pass is made when a loop referred to
// a label further down; only that pass reports labels that are never defined.
//
// Each pass writes a temporary file beside the output; only a build that
// succeeded renames it onto the output, so a failed build leaves the card
// that was there before, byte for byte, and never a card without its
// trailer (the composer's builds take the same path).
//
// Guards this build adds, each where it acts:
//  - a file line whose last three characters are not letters or digits is
//    refused (they become the name of a file when the card plays), and an
//    extension that begins with a digit travels uncompressed, since only a
//    lower-case first letter marks compressed data (include_file.cpp);
//  - a name that is not a regular file, or is the card being written, counts
//    as a file that cannot be opened (build_state.cpp);
//  - a control line longer than 254 characters stops the build instead of
//    spilling into a second sub-block no reader takes (compile_line.cpp);
//  - a >colors line after output does not put a second screen descriptor in
//    mid-stream (compile_line.cpp);
//  - a move line deleted on the author's word restarts the build on the
//    edited playlist; a playlist of comments still gets a screen descriptor;
//    a card that could not be written in full fails (build_card.cpp).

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
    // Warnings of the compiler, with the index of the playlist line: a
    // command word the player does not know, seconds that are not a number.
    std::function<void(std::size_t, std::string_view)> warning;
    // Asked once the last pass is written: false keeps the output's earlier
    // file and fails the build (a batch build refuses a card that showed an
    // error on its way). Unset: the card is kept.
    std::function<bool()> accept_output;
    // Called after each pass that wrote and closed the whole output, with
    // the pass number and the file written, still beside the output (a
    // self-playing build can patch it here).
    std::function<void(int, const std::string&)> after_pass;
};

enum class BuildResult {
    built,
    failed,   // the reason was shown; the output's earlier file is untouched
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
