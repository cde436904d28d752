// The main window's resources as a user meets them: the card icon on the
// composer, the helper controls out of sight, one command per menu item.

#include "resources/card_icon.h"
#include "resources/identifiers.h"
#include "resources/main_window.h"

#include "platform/menu.h"
#include "platform/paint.h"

#include "window_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using platform::MenuEntry;
using platform::Rect;
using shell_test::WindowTest;
namespace control = resources::control;

void collect_ids(const std::vector<MenuEntry>& entries, std::multiset<int>& ids)
{
    for (const auto& e : entries) {
        if (e.is_popup()) collect_ids(e.popup, ids);
        else if (!e.separator) ids.insert(e.id);
    }
}

// Two items with one identifier would run the same command, and checking
// one of them (Show Thumbnails, Play sounds) would find the wrong one.
TEST(Resources, NoTwoItemsOfAMenuShareACommand)
{
    for (const auto* menu : {&resources::cardmenu(), &resources::vmenu()}) {
        std::multiset<int> ids;
        collect_ids(menu->entries, ids);
        for (int id : ids) EXPECT_EQ(ids.count(id), 1u) << menu->name << " " << id;
        EXPECT_EQ(ids.count(0), 0u) << menu->name;
    }
}

// A control's rectangle in its dialog's client coordinates.
Rect client_rect_of(platform::Window dialog, platform::Window control)
{
    const Rect r = platform::window_rect(control);
    const platform::Point at = platform::screen_to_client(dialog, {r.left, r.top});
    return Rect::of(at.x, at.y, r.width(), r.height());
}

TEST_F(WindowTest, TheComposerShowsTheCardIconOnTheWindowsOwnGrey)
{
    ASSERT_TRUE(open(""));
    platform::invalidate(window(), true);
    platform::update_window(window());
    const platform::Surface shot = platform::capture_client(window());
    const platform::Surface& icon = resources::card_icon();
    const Rect at = client_rect_of(window(), item(control::icon));
    ASSERT_GT(at.left, 0);
    ASSERT_GT(at.top, 0);
    ASSERT_LE(at.left + icon.width(), shot.width());
    ASSERT_LE(at.top + icon.height(), shot.height());

    int differing = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) differing += shot.at(at.left + x, at.top + y) != icon.at(x, y);
    EXPECT_EQ(differing, 0);
    // The icon is shown opaque: its background must be the window's, or a
    // square shows around the card.
    EXPECT_EQ(shot.at(at.left - 1, at.top + 1), icon.at(0, 1));
    EXPECT_EQ(shot.at(at.left + 1, at.top - 1), icon.at(1, 0));
}

TEST_F(WindowTest, TheHelperControlsStayOutOfSightAtEverySize)
{
    ASSERT_TRUE(open(""));
    for (const Rect outer : {Rect::of(0, 0, 300, 200), Rect::of(10, 10, 900, 700)}) {
        SCOPED_TRACE(outer.width());
        platform::move_window(window(), outer, true);
        const Rect client = platform::client_rect(window());
        // The compiler's list of written files and the clipboard's edit field
        // are there for the program only.
        for (int id : {control::written_files, control::clipboard_edit})
            EXPECT_TRUE(platform::intersect(client_rect_of(window(), item(id)), client).empty()) << id;
        EXPECT_FALSE(platform::is_visible(item(control::start_button)));
        for (int id : {control::main_list, control::icon, control::label}) {
            EXPECT_TRUE(platform::is_visible(item(id))) << id;
            EXPECT_FALSE(platform::intersect(client_rect_of(window(), item(id)), client).empty()) << id;
        }
    }
    // Text carried to the clipboard never shows in the window.
    platform::update_window(window());
    const platform::Surface before = platform::capture_client(window());
    platform::set_item_text(window(), control::clipboard_edit, std::string(200, 'W'));
    platform::update_window(window());
    EXPECT_TRUE(platform::capture_client(window()).pixels() == before.pixels());
}

} // namespace
