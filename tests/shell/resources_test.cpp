// The resources as the window loads them: where the items the program
// finds by position stand, and what the two menus share.

#include "resources/card_icon.h"
#include "resources/identifiers.h"
#include "resources/main_window.h"

#include "platform/headless.h"
#include "platform/menu.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using platform::MenuEntry;

void collect_ids(const std::vector<MenuEntry>& entries, std::multiset<int>& ids)
{
    for (const auto& e : entries) {
        if (e.is_popup()) collect_ids(e.popup, ids);
        else if (!e.separator) ids.insert(e.id);
    }
}

const MenuEntry* find(const std::vector<MenuEntry>& entries, int id)
{
    for (const auto& e : entries) {
        if (!e.is_popup() && !e.separator && e.id == id) return &e;
        if (e.is_popup())
            if (const MenuEntry* f = find(e.popup, id)) return f;
    }
    return nullptr;
}

TEST(Resources, ItemsFoundByPositionStandInTheirPopups)
{
    const auto& card = resources::cardmenu().entries;
    const auto& visual = resources::vmenu().entries;
    ASSERT_GE(card.size(), 6u);
    ASSERT_GE(visual.size(), 7u);
    EXPECT_TRUE(find(card[5].popup, resources::cmd::show_thumbnails));   // the sixth popup
    EXPECT_TRUE(find(visual[6].popup, resources::cmd::play_sounds));     // the seventh
    EXPECT_EQ(card[4].text, "Info");   // Info and Help at the right end
    EXPECT_EQ(card[5].text, "Help");
    EXPECT_EQ(visual.back().text, "Help");
}

TEST(Resources, EveryCommandIdentifierIsUsedOnceInEachMenu)
{
    for (const auto* menu : {&resources::cardmenu(), &resources::vmenu()}) {
        std::multiset<int> ids;
        collect_ids(menu->entries, ids);
        for (int id : ids) EXPECT_EQ(ids.count(id), 1u) << menu->name << " " << id;
        EXPECT_EQ(ids.count(0), 0u) << menu->name;
    }
}

TEST(Resources, TheVisualFilePopupIsTheComposersWithPrintBeforeExit)
{
    auto card_file = resources::cardmenu().entries[0].popup;
    const auto& visual_file = resources::vmenu().entries[0].popup;
    ASSERT_EQ(visual_file.size(), card_file.size() + 1);
    card_file.insert(card_file.end() - 1, MenuEntry::item("Prin&t", resources::cmd::print));
    EXPECT_EQ(visual_file, card_file);
    EXPECT_EQ(visual_file.back().id, resources::cmd::exit);
}

TEST(Resources, TheFrameCountersStartAsOneAndEmpty)
{
    const auto& bar = resources::vmenu().entries;
    const MenuEntry* frame = find(bar, resources::cmd::frame_number);
    const MenuEntry* hold = find(bar, resources::cmd::hold_time);
    ASSERT_TRUE(frame && hold);
    EXPECT_EQ(frame->text, "1");
    EXPECT_EQ(hold->text, "");
    // Both stand on the bar itself, between "&<<" and ">&>" and after it.
    std::vector<int> bar_items;
    for (const auto& e : bar)
        if (!e.is_popup()) bar_items.push_back(e.id);
    EXPECT_EQ(bar_items, (std::vector<int>{403, 411, 402, 410}));
}

TEST(Resources, TheMainDialogHasItsControlsAndFont)
{
    const auto& d = resources::carddlg();
    EXPECT_EQ(d.name, "CARDDLG");
    EXPECT_EQ(d.caption, "Vorlin");
    EXPECT_EQ(d.font.face, "Times New Roman");
    std::map<int, const platform::ControlTemplate*> by_id;
    for (const auto& c : d.controls) by_id[c.id] = &c;
    ASSERT_EQ(by_id.size(), 6u);
    EXPECT_EQ(by_id[100]->kind, platform::ControlKind::list_box);
    EXPECT_TRUE(by_id[100]->style & platform::style::owner_draw_variable);
    EXPECT_EQ(by_id[100]->rect, platform::Rect::of(13, 28, 243, 104));
    EXPECT_EQ(by_id[101]->text, "cardicon");
    EXPECT_EQ(by_id[102]->text, "Play List:");
    EXPECT_TRUE(by_id[311]->style & platform::style::hidden);
    EXPECT_LT(by_id[351]->rect.left, 0);   // off-screen
    EXPECT_LT(by_id[103]->rect.top, 0);
}

TEST(Resources, TheIconIsAHeartOnACard)
{
    const auto& icon = resources::card_icon();
    ASSERT_EQ(icon.width(), 32);
    ASSERT_EQ(icon.height(), 32);
    EXPECT_EQ(icon.at(0, 0), resources::card_icon_background);
    EXPECT_EQ(icon.at(22, 16), platform::rgb(220, 0, 0));      // the heart
    EXPECT_EQ(icon.at(16, 20), platform::rgb(128, 128, 128));  // the fold
}

} // namespace
