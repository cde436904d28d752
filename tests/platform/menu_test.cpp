// Menus from resource data, check marks in popups, the system menu, and
// choosing items as the user does.
#include "fixtures.h"

#include "platform/dialog_template.h"
#include "platform/headless.h"
#include "platform/menu.h"
#include "platform/window.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Item 407 lies two popups deep, under View and then More, so finding it from the menu bar takes a
// search through nested popups.
MenuTemplate sample_menu()
{
    return MenuTemplate{"SAMPLE", {
        MenuEntry::sub("&File", {MenuEntry::item("&Open...", 106), MenuEntry::line(), MenuEntry::item("E&xit", 951)}),
        MenuEntry::sub("&View", {MenuEntry::item("&Thumbnails", 914),
                                 MenuEntry::sub("&More", {MenuEntry::item("&Sound", 407)})}),
    }};
}

TEST(Menus, ItemsAreFoundByIdentifierInAnyPopup)
{
    start_headless();
    const Menu m = load_menu(sample_menu());
    ASSERT_TRUE(m);
    EXPECT_EQ(menu_item_count(m), 2);
    const Menu view = sub_menu(m, 1);
    ASSERT_TRUE(view);
    // The bar has entries 0 and 1; an index past them gives an empty menu.
    EXPECT_FALSE(sub_menu(m, 2));
    // The result is the earlier state, not success. The mark set through the bar is then seen
    // through the View popup, since both handles reach the same item.
    EXPECT_FALSE(check_menu_item(m, 407, true));     // was unchecked
    EXPECT_TRUE(is_menu_item_checked(view, 407));
    EXPECT_TRUE(check_menu_item(view, 407, false));  // was checked
    EXPECT_FALSE(is_menu_item_checked(m, 407));
    // False also stands for an identifier that was not found, so the result alone cannot tell that
    // from an unchecked item.
    EXPECT_FALSE(check_menu_item(m, 12345, true));   // no such item
    EXPECT_TRUE(set_menu_item_text(m, 106, "&Open Card..."));
    EXPECT_TRUE(append_menu(sub_menu(m, 0), MenuEntry::item("&Print", 444)));
    // Exit goes after Print was appended, so the File popup is now Open Card, the separator and
    // Print, with Print at index 2.
    EXPECT_TRUE(delete_menu_item(m, 951));

    const auto entries = menu_entries(m);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].popup[0].text, "&Open Card...");
    ASSERT_EQ(entries[0].popup.size(), 3u);
    EXPECT_TRUE(entries[0].popup[1].separator);
    EXPECT_EQ(entries[0].popup[2].id, 444);
    EXPECT_EQ(entries[1].popup[1].popup[0].id, 407);
    // Destroying works once. Afterwards the old handle finds no items, and a second destroy
    // reports false.
    EXPECT_TRUE(destroy_menu(m));
    EXPECT_FALSE(check_menu_item(m, 914, true));
    EXPECT_FALSE(destroy_menu(m));
}

TEST(Menus, ChoosingSendsCommandsAndTheSystemMenuSendsSystemCommands)
{
    Headless& h = start_headless();
    Recorder r;
    DialogTemplate t;
    t.name = "MENUS";
    t.rect = Rect::of(0, 0, 100, 100);
    const Window d = create_dialog(t, r.proc());
    const Menu m = load_menu(sample_menu());
    EXPECT_FALSE(h.choose_menu(d, 106));   // no menu bar yet
    set_menu(d, m);
    EXPECT_EQ(get_menu(d), m);
    EXPECT_TRUE(h.choose_menu(d, 407));
    // Passing false grays the item; choosing it then fails and sends nothing.
    enable_menu_item(m, 106, false);
    EXPECT_FALSE(h.choose_menu(d, 106));   // grayed
    EXPECT_FALSE(h.choose_menu(d, 999));
    // Of the four choices tried so far only 407 went through, so exactly one command arrived, with
    // the identifier in wparam.
    ASSERT_EQ(r.of(msg::command).size(), 1u);
    EXPECT_EQ(r.of(msg::command)[0].wparam, 407u);

    append_system_menu(d, MenuEntry::line());
    append_system_menu(d, MenuEntry::item("Print", 444));
    append_system_menu(d, MenuEntry::item("View/Compose Cards...", 9001));
    const auto sys = system_menu_entries(d);
    // Four entries: the Close item the dialog already had, then the three appended ones in order.
    ASSERT_EQ(sys.size(), 4u);
    EXPECT_EQ(sys[0].id, static_cast<int>(syscmd::close));
    EXPECT_TRUE(sys[1].separator);
    EXPECT_EQ(sys[2].text, "Print");
    EXPECT_EQ(sys[3].id, 9001);
    // System menu choices arrive as sys_command rather than command. An identifier that is not in
    // the menu sends neither.
    EXPECT_TRUE(h.choose_system_menu(d, 9001));
    EXPECT_FALSE(h.choose_system_menu(d, 9002));
    ASSERT_EQ(r.of(msg::sys_command).size(), 1u);
    EXPECT_EQ(r.of(msg::sys_command)[0].wparam, 9001u);

    // An unhandled close becomes Cancel, as dialogs do.
    r.got.clear();
    EXPECT_TRUE(h.choose_system_menu(d, syscmd::close));
    // The recorder was emptied just before, so this one command can only come from the close.
    ASSERT_EQ(r.of(msg::command).size(), 1u);
    EXPECT_EQ(r.of(msg::command)[0].wparam, static_cast<WParam>(id::cancel));

    // Destroying a menu takes it off the dialog.
    destroy_menu(m);
    EXPECT_FALSE(get_menu(d));
    destroy_window(d);
}

} // namespace
