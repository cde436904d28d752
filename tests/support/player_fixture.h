#pragma once
// A player of its own for a test: a stage window over a headless window
// (or none), that counts the closes and prints the player asks for, and a
// player::Player playing on it, fresh with every fixture.

#include "player/player.h"
#include "player/stage_window.h"

namespace test_support {

class TestStage : public player::PlatformStageWindow {
public:
    using PlatformStageWindow::PlatformStageWindow;
    void close() override { ++closes; }
    void print() override { ++prints; }

    int closes = 0;
    int prints = 0;
};

struct PlayerFixture {
    TestStage stage;
    player::Player player{stage};
};

} // namespace test_support
