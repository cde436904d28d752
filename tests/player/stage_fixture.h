#pragma once
// A stage on the headless platform: a dialog standing in for the main
// window, the stage of a player of the test's own, that records the areas
// it is asked to paint (stage_.list and stage_.frame_editor say what else
// the window shows); message boxes recorded. The tables of the player are reached as in the player's own
// words: actors(), threads(), player_state() and so on.

#include "player/event_queue.h"
#include "player/player.h"

#include "player_fixture.h"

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
        stage_.attach(window_);
        player::cancel_all_events(player_);
        headless_->deliver_paints();
        painted_.clear();
    }

    void TearDown() override
    {
        player::cancel_all_events(player_);
        platform::destroy_window(window_);
        boxes_.reset();
    }

    // The areas painted since the last call.
    std::vector<platform::Rect> paints()
    {
        // Pending paints are delivered first, then the list is copied and emptied. A second call
        // with nothing redrawn in between returns an empty vector, on which back() must not be
        // used.
        headless_->deliver_paints();
        auto p = painted_;
        painted_.clear();
        return p;
    }

    player::ActorTable& actors() { return player_.actors; }
    player::ThreadTable& threads() { return player_.threads; }
    player::PlayerState& player_state() { return player_.state; }
    player::TextSlots& text_slots() { return player_.text_slots; }
    player::ClickRegions& click_regions() { return player_.click_regions; }
    player::EventQueue& event_queue() { return player_.events; }
    player::PlayerRun& run() { return player_.run; }

    platform::Headless* headless_ = nullptr;
    std::unique_ptr<platform::BoxRecorder> boxes_;
    platform::Window window_;
    test_support::TestStage stage_;
    player::Player player_{stage_};
    std::vector<platform::Rect> painted_;
};

} // namespace stage_test
