#pragma once
// The frame editor with no person watching, as benches and fuzz targets
// drive it on the headless platform (started before these are made): a
// card window with the composer state that names it, and over that window
// the frame editor's stage, a player and a FrameEditor.
//
//   test_support::HeadlessCard card;
//   composer::load_lines(card.composer, lines);
//   test_support::HeadlessFrameStage frames(card.composer);
//   workshop::go_to_frame(frames.stage, 2);

#include "workshop/frame_editor.h"
#include "workshop/frame_stage_window.h"
#include "workshop/frame_walk.h"

#include "composer/composer_state.h"
#include "player/player.h"
#include "resources/main_window.h"

#include "platform/window.h"

namespace test_support {

// A main window that answers nothing, and the composer state over it.
struct HeadlessCard {
    platform::Window window = platform::create_dialog(
        resources::carddlg(), [](platform::Window, const platform::Message&) { return platform::Result{0}; });
    composer::WindowMode mode;
    composer::ComposerState composer{mode};

    HeadlessCard() { composer.window = window; }
    ~HeadlessCard() { platform::destroy_window(window); }
    HeadlessCard(const HeadlessCard&) = delete;
    HeadlessCard& operator=(const HeadlessCard&) = delete;
};

// The frame editor's player drawing on the window of `composer`, which
// holds the card's lines and outlives this.
struct HeadlessFrameStage {
    explicit HeadlessFrameStage(composer::ComposerState& composer)
        : stage_window(composer.window), player(stage_window), stage{editor, composer, player}
    {
    }
    workshop::FrameStageWindow stage_window;
    player::Player player;
    workshop::FrameEditor editor;
    workshop::FrameStage stage;
};

} // namespace test_support
