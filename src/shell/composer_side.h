#pragma once
// The composer the main window owns and calls. The program links
// composer_side.cpp, which holds the window's ComposerState and hands every
// call to the composer; the player-only build links no_composer.cpp in its
// place (src/shell/CMakeLists.txt), so it carries no composer: there the
// window never makes one and each call answers as an empty composer would.

#include "platform/messages.h"

#include <memory>
#include <string>

namespace composer {
struct ComposerState;
}
namespace player {
struct StageMarks;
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

// The command preamble every menu and control command passes first; false
// when it has dealt with the command.
bool composer_preamble(int id);
// A menu or control command the window itself does not handle.
void composer_command(int id, unsigned notification);
// Loads a playlist into the main list.
void composer_load_playlist(const std::string& path);
// Shows the picture that stands for the card named by card_path.
void composer_find_thumbnail();
// Enters the Vazere Zidirire at composer start (visual_mode set).
void composer_enter_visual();
// The composer's and the Vazere Zidirire's own timers (102, 103, 109,
// 1001, 1005); the window killed the timer already.
void composer_timer(unsigned id);
// Owner-drawn items of the main list; measuring sets an item's height.
void composer_draw_item(platform::DrawItem& item);
void composer_measure_item(platform::MeasureItem& item);
// Mouse messages while the Vazere Zidirire or the text editor has them;
// true when taken.
bool composer_mouse(const platform::event::Mouse& m);
// The frame editor's marks for the stage it shows (none without one).
player::StageMarks composer_stage_marks();
// Continues after the composer is back on screen; true when it took over
// (otherwise the window is invalidated).
bool composer_after_return();
// Whether the main list holds changes that were not saved.
bool composer_unsaved();
// Saves the playlist for Exit; false when the save was abandoned.
bool composer_save_for_exit();
// Whether a click-region or text placement is under way in the Vazere
// Zidirire (closing it then returns to the composer).
bool composer_placement_under_way();
// Closes the on-stage text editor when it is open.
void composer_close_text_editor();
// Deletes the composer's preview picture.
void composer_release_preview();

} // namespace shell
