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
//    as a file that cannot be opened (build_card.cpp);
//  - a control line longer than 254 characters stops the build instead of
//    spilling into a second sub-block no reader takes (compile_line.cpp);
//  - a >colors line after output does not put a second screen descriptor in
//    mid-stream (compile_line.cpp);
//  - a move line deleted on the author's word restarts the build on the
//    edited playlist; a playlist of comments still gets a screen descriptor;
//    a card that could not be written in full fails (build_card.cpp).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "cardfile/build_state.h"
#include "cardfile/card_writer.h"
#include "cardfile/encode_pool.h"
#include "cardfile/playlist_lines.h"

namespace cardfile {

class CardBuild;

struct BuildOptions {
    std::string output;        // the card file to write
    std::string base_dir;      // where the playlist's relative file names are looked up
    bool preview = false;      // embed files uncompressed
    // The player's unpack caps the card must stay within.
    UnpackLimits limits = default_unpack_limits;
    // Show "Re-building to resolve forward loops." before a second pass
    // (the composer does so outside previews and the Vazere Zidirire).
    bool announce_second_pass = true;
    // Compresses the embedded files ahead on these threads (the caller owns
    // them, so that they outlive one build); null: each file is encoded in
    // turn as it is written. The card is the same byte for byte.
    EncodeWorkers* encoder = nullptr;
    // Counts the encoder's reads for the progress dots of the title line;
    // the caller owns it, so that the count goes on from build to build.
    // Null: this build counts from the start.
    codecs::ProgressCounter* progress = nullptr;
    // Writes what comes before "GIF89a" into the build's output (the
    // self-playing build's stub and marker); false stops the build.
    std::function<bool(CardBuild&)> before_header;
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
    // A line that fails does not stop the pass: the build shows what is
    // wrong with every line, then fails without a second pass (a loop label
    // still undefined at the end is reported then). The composer stops at
    // the first fault, so its author mends one line at a time.
    bool report_every_fault = false;
};

enum class BuildResult {
    built,
    failed,   // the reason was shown; the output's earlier file is untouched
};

// One build of a card: the state the compiler works on, the output it
// writes and the passes it made. Every build is an object of its own, so
// nothing of an earlier build is left over; an output broken off is removed
// with the object.
class CardBuild {
public:
    CardBuild() = default;
    CardBuild(const CardBuild&) = delete;
    CardBuild& operator=(const CardBuild&) = delete;

    // Builds `playlist` (which the compiler may edit: a misplaced move line
    // can be deleted on the author's word) into options.output.
    BuildResult run(PlaylistLines& playlist, const BuildOptions& options);

    // The number of passes the build made (1 or 2; 0 before it ran).
    int passes() const { return passes_; }

    BuildState& state() { return state_; }
    const BuildState& state() const { return state_; }
    CardOutput& output() { return output_; }

    // Shows a status text through state().status when one is set.
    void show_status(std::string_view text) const;
    // Hands a warning about the line being compiled to state().warning,
    // once a build (in its first pass).
    void warn(std::string_view text) const;
    // The path of a file named in the playlist (from the build's base
    // directory).
    std::string source_path(std::string_view name) const;
    // Whether a playlist name leads to a regular file. A device, a pipe or a
    // directory named in a playlist would never end or would read as
    // nothing, so the build refuses it as a file it cannot open; so is the
    // card being written, which would grow as fast as it is read.
    bool is_source_file(std::string_view name) const;
    // The encoded form of `path` the workers made ahead; null without
    // workers or when they have none.
    std::shared_ptr<const EncodedFile> take_encoded(std::string_view path);

private:
    bool run_pass(PlaylistLines& playlist, const BuildOptions& options);
    void report_undefined_loops();

    BuildState state_;
    CardOutput output_;
    EncodePool* pool_ = nullptr;   // while run() goes, when the files are encoded ahead
    int passes_ = 0;
};

// A build of its own, for callers that need only its result.
BuildResult build_card(PlaylistLines& playlist, const BuildOptions& options);

inline constexpr std::string_view rebuilding_text = "Re-building to resolve forward loops.";
inline constexpr std::string_view unable_to_create_text = "Unable to create above file.";
inline constexpr std::string_view unable_to_write_text = "Unable to write above file.";

} // namespace cardfile
