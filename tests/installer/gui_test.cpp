// The installer window on Qt's offscreen display: a small script runs to
// POP, Install is pressed through the Qt button, and while the rest of the
// script pauses a screenshot is saved of the window with its picture,
// titles and a part-filled bar.

#include "installer/dialogs.h"
#include "installer/installer_window.h"

#include "platform/dialog_template.h"
#include "platform/paint.h"
#include "platform/png.h"
#include "platform/qt_platform.h"
#include "platform/timer.h"
#include "platform/window.h"

#include "qt_test_main.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(InstallerGui, InstallThroughQtFillsTheBar)
{
    const fs::path dir = fs::current_path();
    const fs::path home = dir / "home";
    fs::create_directories(home);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    fs::create_directories(dir / "disk");
    fs::current_path(dir / "disk");
    ASSERT_EQ(std::system(("python3 '" VORLIN_SOURCE_DIR "/scripts/draw-installer-picture' setup.bmp")), 0);
    std::ofstream("half.bin") << std::string(40000, 'h');
    std::ofstream("install.dat") << "BGR 236 240 250\nTXT 255 255 255\nBMP \"setup.bmp\" 0 0\n"
                                    "TIT \"Vorlin\" 16 4\nTI2 \"Greeting cards\" 16 42\n"
                                    "SET %DEST \"C:\\VORLIN\"\nPUT %DEST \"Install to:\"\nPOP\n"
                                    "DIR %DEST\nBAR 100 43 58 103\nCPY \"half.bin\"\nPAU 1500\nBYE\n";

    installer::InstallerWindow installer;
    platform::Surface during;
    bool pressed = false;
    bool shot = false;
    // A hidden helper window's timers act as the user: press Install once
    // the installer shows, then look at it while the script pauses.
    platform::DialogTemplate helper_template;
    helper_template.name = "HELPER";
    helper_template.rect = platform::Rect::of(0, 0, 10, 10);
    helper_template.style = platform::style::popup;
    const platform::Window helper = platform::create_dialog(
        helper_template, [&](platform::Window h, const platform::Message& m) -> platform::Result {
            const auto* timer = platform::as<platform::event::Timer>(m);
            if (!timer) return platform::FALSE;
            const unsigned wp = timer->id;
            const platform::Window w = installer.window();
            if (wp == 7 && platform::is_visible(w) && !pressed) {
                platform::kill_timer(h, 7);
                pressed = true;
                platform::set_timer(h, 8, 500);
                EXPECT_TRUE(platform::qt_click_button(platform::dialog_item(w, installer::control::install)));
            } else if (wp == 8) {
                platform::kill_timer(h, 8);
                during = platform::capture_client(w);
                const platform::Surface window_picture = platform::grab_qt_window(w);
                fs::create_directories(VORLIN_SCREENSHOT_DIR);
                shot = bool(platform::write_png(window_picture, VORLIN_SCREENSHOT_DIR "/installer.png"));
            }
            return platform::TRUE;
        });
    ASSERT_TRUE(helper);
    platform::set_timer(helper, 7, 100);

    EXPECT_EQ(installer.run(), 0);
    platform::destroy_window(helper);
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(shot);
    EXPECT_TRUE(fs::exists(home / "VORLIN" / "half.bin"));

    // The picture at the top left, and the bar filled 40 of 100 KB.
    ASSERT_FALSE(during.empty());
    EXPECT_EQ(during.at(2, 2), platform::rgb(43, 58, 103));
    const platform::Rect frame = installer.bar_frame();
    const platform::Rect fill = installer.bar_fill();
    const int mid = (frame.top + frame.bottom) / 2;
    EXPECT_LT(fill.right, frame.right);
    EXPECT_EQ(during.at(frame.left + 3, mid), platform::rgb(43, 58, 103));
    EXPECT_EQ(during.at(fill.right + 2, mid), platform::rgb(255, 255, 255));
}

} // namespace

int main(int argc, char** argv)
{
    return test_support::run_qt_tests(argc, argv, fs::path(INSTALLER_GUI_DIR));
}
