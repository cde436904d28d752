// The main window on the Qt platform (offscreen): it opens as the composer
// with its menu, its system-menu items and its controls, and a screenshot
// is left in the build directory for a person to look at.

#include "shell/hooks.h"
#include "shell/main_window.h"
#include "shell/png_file.h"
#include "shell/startup.h"

#include "player/program_state.h"
#include "resources/card_icon.h"
#include "resources/identifiers.h"
#include "resources/main_window.h"

#include "platform/menu.h"
#include "platform/paint.h"
#include "platform/qt_platform.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::filesystem::path output_dir() { return VORLIN_GUI_OUTPUT; }

std::vector<std::string> texts(const std::vector<platform::MenuEntry>& entries)
{
    std::vector<std::string> t;
    for (const auto& e : entries) t.push_back(e.separator ? "-" : e.text);
    return t;
}

TEST(ShellGui, TheComposerWindowOpensWithItsMenusAndControls)
{
    const unsigned ready_timer = 4242;
    bool ready = false;
    shell::hooks().composer.timer = [&](unsigned id) { ready = ready || id == ready_timer; };

    ASSERT_TRUE(shell::start_up(""));
    resources::register_card_icon();
    const platform::Window w = platform::create_dialog(resources::carddlg(), shell::MAINDLGPROC);
    ASSERT_TRUE(w);
    platform::move_window(w, {40, 10, 507, 460}, true);
    platform::set_timer(w, ready_timer, 600);
    platform::run_until(w, [&] { return ready; });
    ASSERT_TRUE(ready);

    EXPECT_TRUE(player::program().edit_mode);
    EXPECT_EQ(platform::window_text(w), "Vorlin");
    EXPECT_TRUE(platform::is_visible(w));
    for (int id : {100, 101, 102}) EXPECT_TRUE(platform::is_visible(platform::dialog_item(w, id))) << id;
    for (int id : {311, 351, 103})
        EXPECT_TRUE(static_cast<bool>(platform::dialog_item(w, id))) << id;
    EXPECT_FALSE(platform::is_visible(platform::dialog_item(w, 311)));

    const auto bar = platform::menu_entries(platform::get_menu(w));
    EXPECT_EQ(texts(bar), (std::vector<std::string>{"File", "Add", "Edit", "Create", "Info", "Help"}));
    for (const auto& popup : bar) EXPECT_TRUE(popup.is_popup()) << popup.text;

    const auto system = platform::system_menu_entries(w);
    bool print = false, compose = false;
    for (const auto& e : system) {
        print = print || (e.id == 444 && e.text == "Print");
        compose = compose || (e.id == 9001 && e.text == "View/Compose Cards...");
    }
    EXPECT_TRUE(print);
    EXPECT_TRUE(compose);

    const platform::Surface shot = platform::capture_client(w);
    ASSERT_FALSE(shot.empty());
    std::filesystem::create_directories(output_dir());
    const auto png = output_dir() / "composer-window.png";
    ASSERT_TRUE(shell::write_png(png.string(), shot));
    std::fputs(("screenshot: " + png.string() + "\n").c_str(), stdout);

    // The list box shows white; the card icon's heart shows red.
    bool white = false, heart = false;
    for (auto c : shot.pixels()) {
        white = white || c == platform::rgb(255, 255, 255);
        heart = heart || c == platform::rgb(220, 0, 0);
    }
    EXPECT_TRUE(white);
    EXPECT_TRUE(heart);

    EXPECT_TRUE(shell::exit_sequence());
    EXPECT_FALSE(platform::is_window(w));
}

} // namespace

int main(int argc, char** argv)
{
    // A private runtime directory and settings, so the test touches nothing of the user's.
    const auto dir = output_dir() / "env";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "runtime");
    std::filesystem::create_directories(dir / "windows");
    ::chmod((dir / "runtime").c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", (dir / "runtime").c_str(), 1);
    ::setenv("VORLIN_INI", (dir / "win.ini").c_str(), 1);
    ::setenv("VORLIN_WINDIR", (dir / "windows").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::filesystem::current_path(dir);

    ::testing::InitGoogleTest(&argc, argv);
    if (!platform::start_qt(argc, argv)) {
        std::fputs("the Qt platform did not start\n", stderr);
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    platform::pump_messages();
    return result;
}
