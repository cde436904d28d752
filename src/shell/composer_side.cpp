// The main window's composer: its state, made with the window's mode and
// player, and the composer's commands entered once.

#include "shell/composer_side.h"

#include "shell/frame_editor_mode.h"
#include "shell/main_window.h"

#include "composer/composer_state.h"
#include "composer/file_commands.h"
#include "composer/list_commands.h"
#include "workshop/frame_settings.h"

namespace shell {

struct ComposerSide {
    explicit ComposerSide(WindowState& w) : state(w.mode) {}
    composer::ComposerState state;
    // The Vazere Zidirire edits the composer's list; it lives beside it.
    FrameEditorMode frame_editor;
};

FrameEditorMode::FrameEditorMode() { workshop::read_frame_settings(editor); }

FrameEditorMode& frame_editor_mode()
{
    window_composer();
    return window_state().composer->frame_editor;
}

void ComposerSideDeleter::operator()(ComposerSide* side) const { std::default_delete<ComposerSide>{}(side); }

composer::ComposerState& window_composer()
{
    auto& w = window_state();
    if (!w.composer) {
        w.composer = ComposerSidePtr(std::make_unique<ComposerSide>(w).release());
        auto& s = w.composer->state;
        s.players = &player_slot();
        composer::set_list_commands(s);
        composer::set_file_commands(s);
    }
    auto& s = w.composer->state;
    s.window = w.window;
    return s;
}

} // namespace shell
