#pragma once
// Walking every block of a packed card from its header to its trailer, for
// listing a card and for unpacking the files it carries. The walk reads the
// card as the player would meet it in order, without playing anything.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cardfile/file_table.h"
#include "cardfile/unpack_limits.h"

namespace cardfile {

struct WalkedBlock {
    std::int64_t offset = 0;
    std::string kind;      // screen, control, palette, file, image, delay, wait,
                           // show-again, file-again, extension, application, trailer
    std::string tag;       // three tag characters of a card block (printable)
    std::string detail;    // the control line, the hold, the image size, ...
};

struct WalkResult {
    std::vector<WalkedBlock> blocks;
    std::int64_t card_start = 0;   // 0, or the first byte after the card marker
    bool complete = false;         // the trailer was reached without an error
    bool no_card = false;          // neither a GIF header nor a card marker was found
    int files_written = 0;         // files unpacked (extract only)
    bool extract_failed = false;   // a file could not be unpacked (message shown)
    FileTable files;               // the files met while extracting, numbered as the player numbers them
};

// Walks the card at `path`. With `extract_into`, every embedded file is
// unpacked into that directory (the current one when empty) under the name
// the player gives it. Errors are shown as the player shows them
// ("... error in : <path>", caption "GIF Loader").
WalkResult walk_card(std::string_view path, std::optional<std::string> extract_into = std::nullopt,
                     const UnpackLimits& limits = default_unpack_limits);

} // namespace cardfile
