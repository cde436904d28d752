#pragma once
// The state one card build (CardBuild, build_card.h) owns besides its output
// file: the files already put into the card with the offsets of their first
// blocks, the pass, the forward-loop flag and the line being compiled.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cardfile/playlist_lines.h"
#include "cardfile/unpack_limits.h"
#include "codecs/gif_decoder.h"
#include "codecs/lzw_encoder.h"
#include "language/variables.h"

namespace cardfile {

inline constexpr std::size_t max_included_files = 99;

// The playlist lines naming files already in the card, in order; entry k
// pairs with the offset of file k's first block.
class IncludedFiles {
public:
    void clear() { count_ = 0; }
    std::size_t count() const { return count_; }

    // Index of the entry equal to `line` without regard to letter case, or -1.
    long find(std::string_view line) const;

    // Appends a line; false when 99 are listed already.
    bool add(std::string_view line);

    void set_offset(std::size_t k, std::int64_t offset) { offsets_.at(k) = offset; }
    std::int64_t offset(std::size_t k) const { return offsets_.at(k); }
    const std::string& line(std::size_t k) const { return lines_.at(k); }

private:
    std::array<std::string, max_included_files> lines_{};
    std::array<std::int64_t, max_included_files> offsets_{};
    std::size_t count_ = 0;
};

struct BuildState {
    IncludedFiles included;
    int pass = 0;                      // 1 or 2 while a build runs
    bool forward_loop = false;         // a LOOP reference was not resolved in this pass
    bool playlist_edited = false;      // the compiler deleted a line the output already holds
    bool preview = false;              // embed files uncompressed
    std::size_t line_index = 0;        // the playlist line being compiled
    // The loop references this pass could not resolve, with their lines.
    struct LoopReference {
        std::size_t line_index;
        std::string reference;
    };
    std::vector<LoopReference> unresolved_loops;
    PlaylistLines* playlist = nullptr; // the playlist being built
    std::string base_dir;              // where relative file names are looked up
    // What the player will unpack from the card: a file or a card beyond
    // these is refused, as the player would refuse it. The bytes of the files
    // embedded so far in this pass count against the card's share.
    UnpackLimits limits = default_unpack_limits;
    std::int64_t embedded_bytes = 0;
    // Labels and actor names with their card offsets, shared by both passes.
    language::VariableTable variables;

    // Receives the texts the composer shows in its playlist title line
    // ("compressing: ...", "including: ...", with the encoder's progress
    // dots); an empty text means the line shows the playlist again.
    // Nothing when unset.
    std::function<void(std::string_view)> status;
    // Receives the compiler's warnings (a line the player will not read as
    // meant; the build goes on) with the index of the playlist line.
    std::function<void(std::size_t, std::string_view)> warning;

    // Reads the palette files of >COLORS lines; its screen descriptor and
    // global table are what the card gets. Made on first use.
    std::unique_ptr<codecs::GifDecoder> palette_reader;
    // Compresses the files the writer encodes itself; made on first use.
    std::unique_ptr<codecs::LzwEncoder> encoder;
    // The encoder's progress dots, counted on from file to file: the
    // caller's counter (BuildOptions::progress), else own_progress.
    codecs::ProgressCounter own_progress;
    codecs::ProgressCounter* progress = &own_progress;
};

// The path of a file named in the playlist: a relative name is taken from
// `base_dir`; backslashes are separators.
std::string source_path(std::string_view base_dir, std::string_view name);

} // namespace cardfile
