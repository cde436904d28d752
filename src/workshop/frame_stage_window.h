#pragma once
// The stage as the frame editor has it when no person watches (a batch
// run, a benchmark): no list on screen, the window keeping its place when
// a background sizes it, nothing to close or print.

#include "player/stage_window.h"

namespace workshop {

class FrameStageWindow : public player::PlatformStageWindow {
public:
    using PlatformStageWindow::PlatformStageWindow;
    bool shows_list() const override { return false; }
    bool shows_frame_editor() const override { return true; }
    void close() override {}
    void print() override {}
};

} // namespace workshop
