#pragma once
// A stage on the headless platform: a dialog standing in for the main
// window, reached through window_calls(), that records the areas it is
// asked to paint; the actor, text and program tables emptied; message
// boxes recorded.

#include "player/actor_table.h"
#include "player/event_queue.h"
#include "player/player_state.h"
#include "player/program_state.h"
#include "player/text_slots.h"
#include "player/thread_table.h"
#include "player/window_calls.h"
#include "player/click_regions.h"

#include "codecs/picture.h"
#include "platform/dialog_template.h"
#include "platform/headless.h"
#include "platform/message_box.h"
#include "platform/paint.h"
#include "platform/surface.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace stage_test {

// A picture of one colour, or of `fill` with `pattern` drawn by the caller.
inline codecs::Picture picture_of(int width, int height, platform::Colour fill)
{
    codecs::Picture p;
    p.bitmap = platform::Surface(width, height, fill);
    return p;
}

class StageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless_ = &platform::start_headless();
        boxes_ = std::make_unique<platform::BoxRecorder>();
        player::actors().clear();
        player::text_slots().clear();
        player::threads().clear();
        player::click_regions().clear();
        player::program() = player::ProgramState{};
        player::player_state().current_thread = 0;
        player::player_state().simultaneous = false;
        player::player_state().looped = false;

        platform::DialogTemplate t;
        t.name = "STAGE";
        t.caption = "Vorlin";
        t.rect = platform::Rect::of(0, 0, 100, 80);
        t.style = platform::style::popup | platform::style::visible | platform::style::caption |
                  platform::style::system_menu;
        t.font = platform::font_of_points("Times New Roman", 10);
        window_ = platform::create_dialog(t, [this](platform::Window, const platform::Message& m) -> platform::Result {
            if (const auto* paint = platform::as<platform::event::Paint>(m)) {
                painted_.push_back(paint->info.dirty);
                return 1;
            }
            return platform::as<platform::event::Init>(m) ? 1 : 0;
        });
        saved_calls_ = player::window_calls();
        player::window_calls().stage_window = [w = window_] { return w; };
        player::cancel_all_events(window_);
        headless_->deliver_paints();
        painted_.clear();
    }

    void TearDown() override
    {
        player::cancel_all_events(window_);
        player::window_calls() = saved_calls_;
        platform::destroy_window(window_);
        player::actors().clear();
        boxes_.reset();
    }

    // The areas painted since the last call.
    std::vector<platform::Rect> paints()
    {
        headless_->deliver_paints();
        auto p = painted_;
        painted_.clear();
        return p;
    }

    platform::Headless* headless_ = nullptr;
    std::unique_ptr<platform::BoxRecorder> boxes_;
    platform::Window window_;
    player::WindowCalls saved_calls_;
    std::vector<platform::Rect> painted_;
};

} // namespace stage_test
