#pragma once
// One build of a card file from a playlist, as both front ends run it: the
// composer's Save/Build and Preview, and `vorlin --build`. It refuses an
// output that would replace the playlist or a file the playlist names, then
// runs the passes of build_card. The front ends add only what is theirs:
// the composer its questions, the batch command its file names, exit code
// and the line numbers in its messages.

#include "cardfile/build_card.h"
#include "cardfile/playlist_lines.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace cardfile {

// What is built. A self-playing card is a packed card behind the stub and
// the card marker (cardfile/self_playing.h writes them).
enum class BuildKind { card, preview, self_playing };

struct BuildRequest {
    BuildKind kind = BuildKind::card;
    std::string output;          // the card file to write
    std::string base_dir;        // where the playlist's relative file names are looked up
    std::string playlist_path;   // the playlist's file, never replaced (empty: none)
    std::string playlist_name;   // how messages name it (empty: playlist_path)
    bool announce_second_pass = true;
    EncodeWorkers* encoder = nullptr;      // compresses files ahead (see BuildOptions)
    codecs::ProgressCounter* progress = nullptr;   // counts the progress dots (see BuildOptions)
    std::function<bool(CardBuild&)> before_header;   // ignored for a self-playing card
    std::function<void(std::string_view)> status;
    std::function<void(std::size_t, std::string_view)> warning;
    std::function<bool()> accept_output;
    std::function<void(int, const std::string&)> after_pass;
    bool report_every_fault = false;   // see BuildOptions
};

inline constexpr std::string_view output_is_input_text = "The card would replace above file.";

// Builds the card with `build`; a refused output shows output_is_input_text
// with the input's name as the caption and fails, writing nothing.
BuildResult build_card_file(CardBuild& build, PlaylistLines& playlist, const BuildRequest& request);

// The folder of a path ("" for a bare name, "/" for the root's files).
std::string directory_of(const std::string& path);

} // namespace cardfile
