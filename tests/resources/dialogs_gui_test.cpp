// Every dialog template on Qt's offscreen display, in the fonts our
// systems have: each static text shows whole inside its control, none is
// cut off at its end. The fonts are wider than the ones the layouts were
// first drawn for, so a box that held its text there may not here.

#include "installer/dialogs.h"
#include "resources/composer_dialogs.h"
#include "resources/everyday_dialogs.h"
#include "resources/main_window.h"

#include "platform/dialog_template.h"
#include "platform/menu.h"
#include "platform/qt_platform.h"
#include "platform/window.h"

#include "qt_test_main.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Template {
    std::string name;
    std::function<platform::DialogTemplate()> get;
};

std::vector<Template> all_templates()
{
    return {
        {"WELCOME", [] { return resources::welcome(); }},
        {"EXIT_DIALOG", [] { return resources::exit_dialog(); }},
        {"INPUT", [] { return resources::input_dialog(); }},
        {"GLI_DLG", [] { return resources::gli_dlg(); }},
        {"CARDDLG", [] { return resources::carddlg(); }},
        {"PLAYER_CARDDLG", [] { return resources::player_carddlg(); }},
        {"INSTALLER", [] { return installer::main_dialog(); }},
        {"GROUP", [] { return installer::group_dialog(); }},
        {"INSTALLER_INPUT", [] { return installer::input_dialog("Install Continuation"); }},
    };
}

void PrintTo(const Template& t, std::ostream* os) { *os << t.name; }

class DialogText : public ::testing::TestWithParam<Template> {};

TEST_P(DialogText, EveryStaticTextFitsItsControl)
{
    const platform::DialogTemplate tmpl = GetParam().get();
    const platform::Window w = platform::create_dialog(
        tmpl, [](platform::Window, const platform::Message&) { return platform::FALSE; });
    ASSERT_TRUE(w);
    platform::show_window(w, platform::Show::normal);
    const platform::QtWindowReport r = platform::inspect_qt_window(w);
    int texts = 0;
    for (const platform::ControlTemplate& c : tmpl.controls) {
        if (c.kind != platform::ControlKind::static_text || c.text.empty() || (c.style & platform::style::hidden))
            continue;
        ++texts;
        ASSERT_TRUE(r.control_rects.count(c.id) && r.text_needs.count(c.id)) << c.text;
        const platform::Rect box = r.control_rects.at(c.id);
        const platform::Size need = r.text_needs.at(c.id);
        EXPECT_LE(need.width, box.width()) << tmpl.name << " " << c.id << ": \"" << c.text << "\"";
        EXPECT_LE(need.height, box.height()) << tmpl.name << " " << c.id << ": \"" << c.text << "\"";
        // The control itself lies inside the dialog.
        EXPECT_LE(box.right, r.client.width) << tmpl.name << " " << c.id;
        EXPECT_LE(box.bottom, r.client.height) << tmpl.name << " " << c.id;
    }
    platform::destroy_window(w);
    RecordProperty("texts", texts);
}

// Enter presses a dialog's default button, as on the old desktop: the
// end-of-card notice closes with Enter as it does with OK.
TEST(DialogKeys, EnterPressesTheDefaultButton)
{
    static int pressed = 0;
    pressed = 0;
    const platform::Window w = platform::create_dialog(
        resources::exit_dialog(), [](platform::Window, const platform::Message& m) {
            const auto* command = platform::as<platform::event::Command>(m);
            if (command && command->id == platform::id::ok) ++pressed;
            return platform::FALSE;
        });
    ASSERT_TRUE(w);
    platform::show_window(w, platform::Show::normal);
    EXPECT_TRUE(platform::qt_press_keys(w, "Return"));
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(platform::qt_press_keys(w, "Enter"));
    EXPECT_EQ(pressed, 2);
    platform::destroy_window(w);
}

// An answer offered in an edit field is selected when the dialog opens, so
// what the user types replaces it ("2", not "1.0 seconds2").
TEST(DialogKeys, TypingReplacesTheOfferedAnswer)
{
    const platform::Window w = platform::create_dialog(
        resources::input_dialog(), [](platform::Window d, const platform::Message& m) {
            if (!platform::as<platform::event::Init>(m)) return platform::FALSE;
            platform::set_item_text(d, resources::input_control::text, "1.0 seconds");
            platform::set_focus(platform::dialog_item(d, resources::input_control::text));
            return platform::FALSE;
        });
    ASSERT_TRUE(w);
    platform::show_window(w, platform::Show::normal);
    const platform::Window edit = platform::dialog_item(w, resources::input_control::text);
    ASSERT_TRUE(platform::qt_type_keys(edit, "2.5"));
    EXPECT_EQ(platform::item_text(w, resources::input_control::text), "2.5");
    platform::destroy_window(w);
}

// The keyboard reaches every menu: Alt and a title's first letter open that
// menu, F10 the menu bar, Shift+F10 and the Menu key the window's menu (the
// right-click one, for desktops that keep Alt+Space).
TEST(DialogKeys, MenusOpenFromTheKeyboard)
{
    const platform::Window w = platform::create_dialog(
        resources::carddlg(), [](platform::Window, const platform::Message&) { return platform::FALSE; });
    ASSERT_TRUE(w);
    ASSERT_TRUE(platform::set_menu(w, platform::load_menu(resources::cardmenu())));
    platform::append_system_menu(w, platform::MenuEntry::item("Print", 900));
    platform::show_window(w, platform::Show::normal);
    platform::inspect_qt_window(w);   // the window is up and active before the first key
    struct Case {
        const char* keys;
        const char* menu;   // the title of the menu that opens; "" the window's menu
    };
    for (const Case c : {Case{"Alt+F", "File"}, Case{"Alt+E", "Edit"}, Case{"Alt+H", "Help"}, Case{"F10", "File"},
                         Case{"Shift+F10", ""}, Case{"Menu", ""}}) {
        ASSERT_TRUE(platform::qt_press_keys(w, c.keys)) << c.keys;
        const platform::QtWindowReport r = platform::inspect_qt_window(w);
        EXPECT_TRUE(r.menu_open) << c.keys;
        EXPECT_EQ(r.open_menu, c.menu) << c.keys;
        platform::qt_press_keys(w, "Escape");
        platform::qt_press_keys(w, "Escape");
    }
    platform::destroy_window(w);
}

INSTANTIATE_TEST_SUITE_P(Templates, DialogText, ::testing::ValuesIn(all_templates()),
                         [](const auto& case_info) { return case_info.param.name; });

} // namespace

int main(int argc, char** argv)
{
    // ctest runs each case in a process of its own, side by side: each
    // takes a folder of its own.
    return test_support::run_qt_tests(argc, argv,
                                      std::filesystem::path(RESOURCES_GUI_DIR) / std::to_string(::getpid()));
}
