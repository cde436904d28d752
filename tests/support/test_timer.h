#pragma once
// A timer of the test's own: a hidden window of the test's whose timer runs
// `on_tick`, on the program's event loop, so also while one of the
// program's modal dialogs is up.

#include "resources/everyday_dialogs.h"

#include "platform/timer.h"
#include "platform/window.h"

#include <functional>
#include <utility>

namespace test_support {

class TestTimer {
public:
    explicit TestTimer(std::function<void()> on_tick) : on_tick_(std::move(on_tick))
    {
        window_ = platform::create_dialog(resources::welcome(), [this](platform::Window w, const platform::Message& m) {
            const auto* t = platform::as<platform::event::Timer>(m);
            if (!t || t->id != timer_id) return platform::Result{platform::FALSE};
            platform::kill_timer(w, timer_id);
            if (on_tick_) on_tick_();
            return platform::Result{platform::TRUE};
        });
        platform::show_window(window_, platform::Show::hide);
    }
    ~TestTimer()
    {
        if (platform::is_window(window_)) platform::destroy_window(window_);
    }
    TestTimer(const TestTimer&) = delete;
    TestTimer& operator=(const TestTimer&) = delete;

    // Fires once, `milliseconds` from now.
    void start(unsigned milliseconds) { platform::set_timer(window_, timer_id, milliseconds); }

private:
    static constexpr unsigned timer_id = 4242;
    std::function<void()> on_tick_;
    platform::Window window_;
};

} // namespace test_support
