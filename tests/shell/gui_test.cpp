// The main window on the Qt platform (offscreen): it opens as the composer
// with its menu, its system-menu items and its controls laid out in the
// dialog's base units, and a screenshot is left in the build directory for
// a person to look at.

#include "shell/main_window.h"
#include "shell/startup.h"

#include "resources/card_icon.h"
#include "resources/identifiers.h"
#include "resources/main_window.h"

#include "platform/menu.h"
#include "platform/paint.h"
#include "platform/png.h"
#include "platform/qt_platform.h"
#include "platform/timer.h"
#include "platform/window.h"

#include "composer_window.h"
#include "qt_test_main.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::filesystem::path output_dir() { return VORLIN_GUI_OUTPUT; }

// Every popup, item and separator of a menu, depth first, as "text id".
void flatten(const std::vector<platform::MenuEntry>& entries, std::vector<std::string>& out)
{
    for (const auto& e : entries) {
        if (e.separator) {
            out.push_back("-");
        } else if (e.is_popup()) {
            out.push_back(e.text + " {");
            flatten(e.popup, out);
            out.push_back("}");
        } else {
            out.push_back(e.text + " " + std::to_string(e.id));
        }
    }
}

std::vector<std::string> flat(const std::vector<platform::MenuEntry>& entries)
{
    std::vector<std::string> out;
    flatten(entries, out);
    return out;
}

TEST(ShellGui, TheComposerWindowOpensWithItsMenusAndControls)
{
    const platform::Window w = test_support::open_composer_window({40, 10, 507, 460});
    ASSERT_TRUE(w);

    EXPECT_TRUE(shell::window_state().mode.edit_mode);

    // What Qt's own widgets show.
    const platform::QtWindowReport r = platform::inspect_qt_window(w);
    ASSERT_TRUE(r.exists);
    EXPECT_TRUE(r.shown);
    EXPECT_EQ(r.title, "Vorlin");
    ASSERT_EQ(r.menu_bar.size(), 6u);
    EXPECT_EQ(flat(r.menu_bar), flat(resources::cardmenu().entries));   // every popup and item
    bool thumbnails_checked = false;
    for (const auto& e : r.menu_bar[5].popup) thumbnails_checked |= e.id == 914 && e.checked;
    EXPECT_TRUE(thumbnails_checked);
    bool print = false, compose = false;
    for (const auto& e : r.system_menu) {
        print = print || (e.id == 444 && e.text == "Print");
        compose = compose || (e.id == 9001 && e.text == "View/Compose Cards...");
    }
    EXPECT_TRUE(print);
    EXPECT_TRUE(compose);
    for (int id : {100, 101, 102})
        EXPECT_NE(std::find(r.visible_controls.begin(), r.visible_controls.end(), id), r.visible_controls.end()) << id;
    EXPECT_EQ(std::find(r.visible_controls.begin(), r.visible_controls.end(), 311), r.visible_controls.end());

    // The whole window, menu bar included, for a person to look at.
    const platform::Surface whole = platform::grab_qt_window(w);
    ASSERT_FALSE(whole.empty());
    std::filesystem::create_directories(output_dir());
    const auto png = output_dir() / "composer-window.png";
    ASSERT_TRUE(platform::write_png(whole, png.string()));
    std::fputs(("screenshot: " + png.string() + "\n").c_str(), stdout);

    // The layout as Qt shows it: the list fills the client area below the
    // label, at the dialog's base units; icon and label stand where the
    // template puts them; the client area is the window less its menu bar.
    const platform::Size base = platform::dialog_base_units(w);
    const int h = base.height / 2, q = h / 2;
    EXPECT_EQ(r.client, (platform::Size{467, 450 - (whole.height() - r.client.height)}));
    EXPECT_GT(whole.height() - r.client.height, 0);   // the menu bar takes its share
    EXPECT_EQ(r.client.width, platform::client_rect(w).width());
    EXPECT_EQ(r.client.height, platform::client_rect(w).height());
    EXPECT_EQ(r.control_rects.at(100),
              platform::Rect::of(h, 7 * h - q, r.client.width - 2 * h, r.client.height - (8 * h - q)));
    // Dialog units to pixels, rounded to the nearest.
    auto x = [&](int du) { return (du * base.width + 2) / 4; };
    auto y = [&](int du) { return (du * base.height + 4) / 8; };
    auto in_pixels = [&](platform::Rect du) { return platform::Rect{x(du.left), y(du.top), x(du.right), y(du.bottom)}; };
    EXPECT_EQ(r.control_rects.at(101), in_pixels(platform::Rect::of(9, 6, 18, 17)));
    EXPECT_EQ(r.control_rects.at(102), in_pixels(platform::Rect::of(34, 15, 221, 8)));
    std::vector<std::string> bar;
    for (const auto& e : r.menu_bar) bar.push_back(e.text);
    EXPECT_EQ(bar, (std::vector<std::string>{"File", "Add", "Edit", "Create", "Info", "Help"}));

    EXPECT_TRUE(shell::exit_sequence());
    EXPECT_FALSE(platform::is_window(w));
}

} // namespace

int main(int argc, char** argv) { return test_support::run_qt_tests(argc, argv, output_dir() / "env"); }
