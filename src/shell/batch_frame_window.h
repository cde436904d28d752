#pragma once
// The main window of a batch run of the frame editor's walk (--storyboard,
// the web card), with its list; its stage is a workshop::FrameStageWindow.

#include "resources/main_window.h"

#include "platform/window.h"

namespace shell {

class BatchWindow {
public:
    BatchWindow()
        : window_(platform::create_dialog(resources::carddlg(),
                                          [](platform::Window, const platform::Message&) { return platform::Result{0}; }))
    {
    }
    ~BatchWindow()
    {
        if (window_) platform::destroy_window(window_);
    }
    BatchWindow(const BatchWindow&) = delete;
    BatchWindow& operator=(const BatchWindow&) = delete;
    platform::Window get() const { return window_; }

private:
    platform::Window window_;
};

} // namespace shell
