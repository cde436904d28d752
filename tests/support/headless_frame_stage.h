#pragma once
// The frame editor with no person watching, as benches and fuzz targets
// drive it on the headless platform (started before these are made): over
// a card window (headless_card.h) the frame editor's stage, a player and a
// FrameEditor.
//
//   test_support::HeadlessCard card;
//   composer::load_lines(card.composer, lines);
//   test_support::HeadlessFrameStage frames(card.composer);
//   workshop::go_to_frame(frames.stage, 2);

#include "workshop/frame_editor.h"
#include "workshop/frame_stage_window.h"
#include "workshop/frame_walk.h"

#include "headless_card.h"

#include "player/player.h"

namespace test_support {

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
