#pragma once
// A main window for composer tests on the headless platform: CARDDLG with
// a procedure that only holds the list, the composer pointed at it, a box
// recorder, and a playlist given as lines.

#include "composer/composer_state.h"
#include "composer/main_list.h"
#include "composer/undo_history.h"
#include "player/program_state.h"
#include "resources/main_window.h"

#include "platform/headless.h"
#include "platform/list_box.h"
#include "platform/message_box.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct ComposerFixture : ::testing::Test {
    platform::Headless& headless = platform::start_headless();
    platform::BoxRecorder boxes;
    platform::Window window;

    void SetUp() override
    {
        window = platform::create_dialog(resources::carddlg(),
                                         [](platform::Window, unsigned, platform::WParam, platform::LParam) {
                                             return platform::Result{0};
                                         });
        ASSERT_TRUE(window);
        auto& s = composer::composer_state();
        s = composer::ComposerState{};
        const platform::Window w = window;
        s.main_window = [w] { return w; };
        auto& p = player::program();
        p.working_dir.clear();
        p.card_path.clear();
        p.edit_mode = true;
        p.visual_mode = false;
        p.command_used = false;
        composer::load_lines({""});
    }

    void TearDown() override { platform::destroy_window(window); }

    platform::Window list() const { return composer::main_list_window(); }

    // Makes the list hold `lines` and then a terminator, with `selected`
    // selected (-1: nothing) and the insertion index at -1.
    void playlist(std::vector<std::string> lines, int selected = -1)
    {
        lines.push_back("");
        composer::load_lines(lines);
        composer::select_line(selected);
        composer::composer_state().insertion_index = -1;
        composer::composer_state().card_saved = true;
    }
};
