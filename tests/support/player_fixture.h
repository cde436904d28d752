#pragma once
// A player of its own for a test: a stage window over a headless window
// (or none), that shows what the test says (the composer's list, the
// frame editor) and counts the closes and prints the player asks for, and
// a player::Player playing on it, fresh with every fixture.

#include "player/player.h"
#include "player/stage_window.h"

namespace test_support {

class TestStage : public player::PlatformStageWindow {
public:
    using PlatformStageWindow::PlatformStageWindow;
    bool shows_list() const override { return list; }
    bool shows_frame_editor() const override { return frame_editor; }
    void close() override { ++closes; }
    void print() override { ++prints; }

    bool list = false;
    bool frame_editor = false;
    int closes = 0;
    int prints = 0;
};

struct PlayerFixture {
    TestStage stage;
    player::Player player{stage};
};

} // namespace test_support
