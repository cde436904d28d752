#pragma once
// The composer the main window owns. The program links composer_side.cpp,
// which holds the window's ComposerState; the player-only build links
// no_composer.cpp in its place (src/shell/CMakeLists.txt), so it carries no
// composer and its window never makes one.

#include <memory>

namespace composer {
struct ComposerState;
}

namespace shell {

struct ComposerSide;
struct ComposerSideDeleter {
    void operator()(ComposerSide* side) const;
};
using ComposerSidePtr = std::unique_ptr<ComposerSide, ComposerSideDeleter>;

// The main window's composer state, made on first use with the window's
// mode, its player and the composer's commands; every call hands it the
// window as it is now.
composer::ComposerState& window_composer();

} // namespace shell
