#pragma once
// A main window on the headless platform with a private settings file and
// Windows directory, recorded message boxes and the window's doubles back at
// their defaults (window_doubles.h). open() starts the program as `vorlin COMMAND_LINE` would,
// but with the window modeless, so a test can look at it between steps.

#include "shell/main_window.h"
#include "shell/startup.h"

#include "resources/identifiers.h"
#include "resources/main_window.h"

#include "platform/headless.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/window.h"

#include "case_names.h"
#include "private_env.h"
#include "program_tables_fixture.h"
#include "window_doubles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace shell_test {

class WindowTest : public test_support::ProgramTablesTest {
protected:
    void SetUp() override
    {
        test_support::ProgramTablesTest::SetUp();
        headless_ = &platform::start_headless();
        env_ = std::make_unique<PrivateEnv>();
        boxes_ = std::make_unique<platform::BoxRecorder>();
        shell::window_state() = shell::WindowState{};
        reset_doubles();
        shell::player_slot().start_over();
    }

    void TearDown() override
    {
        if (platform::is_window(window())) platform::destroy_window(window());
        reset_doubles();
        boxes_.reset();
        env_.reset();
        test_support::ProgramTablesTest::TearDown();
    }

    void set(std::string_view key, std::string_view value)
    {
        platform::write_profile_string("Mirawen", key, value);
    }
    std::string get(std::string_view key) { return platform::get_profile_string("Mirawen", key, "<absent>"); }

    // A probe that finds a card with a picture of this size.
    void card_with_picture(platform::Size picture)
    {
        doubles().player.probe = [this, picture](const std::string& path) {
            probed_ = path;
            return shell::ProbeResult{false, picture};
        };
    }

    // Start-up and the window's first message; true when the window is there.
    bool open(std::string_view command_line = "")
    {
        if (!shell::start_up(command_line)) return false;
        resources::register_card_icon();
        return static_cast<bool>(platform::create_dialog(resources::carddlg(), shell::MAINDLGPROC));
    }

    platform::Window window() const { return shell::window_state().window; }
    platform::Window item(int id) const { return platform::dialog_item(window(), id); }
    bool composer_controls_visible() const
    {
        return platform::is_visible(item(100)) && platform::is_visible(item(101)) && platform::is_visible(item(102));
    }
    bool composer_controls_hidden() const
    {
        return !platform::is_visible(item(100)) && !platform::is_visible(item(101)) && !platform::is_visible(item(102));
    }

    platform::Headless* headless_ = nullptr;
    std::unique_ptr<PrivateEnv> env_;
    std::unique_ptr<platform::BoxRecorder> boxes_;
    std::string probed_;
};

// The window test run once for each case of a table (TEST_P), each case on
// a fresh window; the cases name themselves (test_support::CaseName).
template <class Case>
class WindowCases : public WindowTest, public ::testing::WithParamInterface<Case> {};

} // namespace shell_test
