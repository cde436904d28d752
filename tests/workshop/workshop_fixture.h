#pragma once
// The frame editor on the headless platform: the composer's main window
// and list (composer_fixture.h), a player of the test's own drawing on a
// stage over that window, a FrameEditor, and a scratch folder holding the
// pictures a test draws (solid colours, so a pixel tells which is where).

#include "composer_fixture.h"
#include "player_fixture.h"

#include "workshop/frame_editor.h"
#include "workshop/frame_walk.h"

#include "platform/surface.h"

#include <memory>
#include <string>
#include <vector>

struct WorkshopFixture : ComposerFixture {
    std::unique_ptr<ScratchCurrentDir> dir;
    std::unique_ptr<test_support::TestStage> stage_window;
    std::unique_ptr<player::Player> player;
    workshop::FrameEditor editor;
    std::unique_ptr<workshop::FrameStage> stage;

    void SetUp() override;
    void TearDown() override;

    // An 8-bit BMP of one colour in the scratch folder.
    void picture(const std::string& name, int width, int height, platform::Colour colour);
    // The stage as the window would paint it now, without marks.
    platform::Surface composed();
    // The list without its terminator.
    std::vector<std::string> lines() const;
};
