// List boxes: items, owner-drawn heights, selection, scrolling and search.
#include "fixtures.h"

#include "platform/dialog_template.h"
#include "platform/headless.h"
#include "platform/list_box.h"
#include "platform/window.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Runs the list-box calls against two lists in one headless dialog: list 100 asks its parent for
// item heights and notifies it, while list 351 sorts its items. The dialog's procedure goes
// through the recorder, so it answers height requests and also keeps the messages that the tests
// count afterwards. A new dialog is made before each test and destroyed after it, so recorded
// messages and items do not carry over.
struct ListFixture : ::testing::Test {
    Headless& h = start_headless();
    Recorder r;
    Window dialog;
    Window list;
    Window plain;

    void SetUp() override
    {
        DialogTemplate t;
        t.name = "LISTS";
        t.rect = Rect::of(0, 0, 200, 200);
        t.font = font_of_points("Times New Roman", 10);
        t.controls = {
            {ControlKind::list_box, 100, "", Rect::of(0, 0, 100, 100), style::owner_draw_variable | style::notify},
            {ControlKind::list_box, 351, "", Rect::of(0, 0, 64, 19), style::sorted},
        };
        // Item heights by text: lines that start with "pic" are tall.
        r.on = [](Window, const Message& message) -> Result {
            // The answer travels back through the item the message refers to, not through the
            // result, which stays 0. Item data picks the height: data 1 gives 52, other data
            // leaves the height already filled in.
            if (const auto* measure = as<event::MeasureItem>(message)) {
                MeasureItem* mi = &measure->item;
                mi->height = mi->data == 1 ? 52 : mi->height;
            }
            return 0;
        };
        dialog = create_dialog(t, r.proc());
        list = dialog_item(dialog, 100);
        plain = dialog_item(dialog, 351);
    }
    void TearDown() override { destroy_window(dialog); }
};

TEST_F(ListFixture, ItemsKeepTextDataAndOrder)
{
    EXPECT_EQ(list_add(list, "alpha"), 0);
    EXPECT_EQ(list_add(list, "gamma", 7), 1);
    EXPECT_EQ(list_insert(list, 1, "beta"), 1);
    // Index -1 appends, so with three items present the new one gets index 3.
    EXPECT_EQ(list_insert(list, -1, "omega"), 3);
    EXPECT_EQ(list_count(list), 4);
    EXPECT_EQ(list_text(list, 2), "gamma");
    EXPECT_EQ(list_data(list, 2), 7);
    EXPECT_TRUE(list_set_data(list, 0, 9));
    EXPECT_EQ(list_data(list, 0), 9);
    // Deleting returns how many items are left: four less one is 3, and "gamma" moves up from
    // index 2 to 1.
    EXPECT_EQ(list_delete(list, 1), 3);
    EXPECT_EQ(list_text(list, 1), "gamma");
    // Out of range changes nothing.
    EXPECT_EQ(list_delete(list, 3), -1);
    EXPECT_EQ(list_text(list, 3), "");
    EXPECT_FALSE(list_set_data(list, -1, 1));
    // An index past the end appends instead of failing; three items remain, so the result is 3.
    EXPECT_EQ(list_insert(list, 99, "end"), 3);
    list_clear(list);
    EXPECT_EQ(list_count(list), 0);

    for (const char* s : {"pear", "Apple", "fig"}) list_add(plain, s);
    // "pear" was added first but ends last, because this list places items by its sorted style.
    EXPECT_EQ(list_text(plain, 0), "Apple");
    EXPECT_EQ(list_text(plain, 2), "pear");
    // Not a list box: quietly nothing.
    EXPECT_EQ(list_add(dialog, "x"), -1);
}

TEST_F(ListFixture, VariableHeightsComeFromTheDialogAndPlaceTheItems)
{
    const int font_height = text_metrics(font_of_points("Times New Roman", 10)).height;
    list_add(list, "line");
    list_add(list, "pic.gif", 1);
    list_add(list, "line");
    ASSERT_EQ(r.of(msg::measure_item).size(), 3u);
    // The request carries the control's id in wparam, so one dialog can serve several lists.
    EXPECT_EQ(r.of(msg::measure_item)[1].wparam, 100u);
    EXPECT_EQ(list_item_height(list, 0), font_height);
    EXPECT_EQ(list_item_height(list, 1), 52);
    EXPECT_EQ(list_item_rect(list, 2).top, font_height + 52);
    // Item 1 covers font_height up to font_height + 51; the next row already belongs to item 2, so
    // tops are inclusive and bottoms exclusive.
    EXPECT_EQ(list_item_at(list, Point{3, font_height + 51}), 1);
    EXPECT_EQ(list_item_at(list, Point{3, font_height + 52}), 2);
    EXPECT_EQ(list_item_at(list, Point{3, 1000}), -1);
    // The plain list measures by its font and asks nothing.
    const std::size_t asked = r.of(msg::measure_item).size();
    list_add(plain, "x");
    EXPECT_EQ(r.of(msg::measure_item).size(), asked);
    EXPECT_EQ(list_item_height(plain, 0), font_height);
}

TEST_F(ListFixture, SelectingScrollsIntoViewAndOnlyTheUserNotifies)
{
    // Item 5 gets data 1 and is 52 high, so scrolling has to add up unequal heights.
    for (int i = 0; i < 30; ++i) list_add(list, "item " + std::to_string(i), i == 5 ? 1 : 0);
    const int visible = client_rect(list).height();
    EXPECT_TRUE(list_select(list, 29));
    EXPECT_EQ(list_selection(list), 29);
    const Rect last = list_item_rect(list, 29);
    EXPECT_LE(last.bottom, visible);
    EXPECT_GT(list_top_index(list), 0);
    EXPECT_TRUE(list_select(list, 2));
    // Item 2 lies above the visible part, so the list scrolls back just until it is the top item.
    EXPECT_EQ(list_top_index(list), 2);
    // Valid indexes end at 29; a refused selection leaves the old one in place.
    EXPECT_FALSE(list_select(list, 30));
    EXPECT_EQ(list_selection(list), 2);
    EXPECT_TRUE(r.of(msg::command).empty());

    // Deleting above the selection moves it; deleting it clears it.
    list_delete(list, 0);
    // The selected item itself is kept: it was index 2 and is index 1 once item 0 is gone.
    EXPECT_EQ(list_selection(list), 1);
    list_delete(list, 1);
    EXPECT_EQ(list_selection(list), -1);

    ASSERT_TRUE(h.pick_list_item(list, 4, true));
    // The count covers the whole test, so it also shows that the selections and deletions made by
    // code sent no command.
    ASSERT_EQ(r.of(msg::command).size(), 2u);
    EXPECT_EQ(r.of(msg::command)[0].wparam, 100u);
    EXPECT_EQ(high_word(r.of(msg::command)[0].lparam), notify::selection_change);
    EXPECT_EQ(high_word(r.of(msg::command)[1].lparam), notify::double_click);
}

TEST_F(ListFixture, FindStartsAfterAnItemAndWraps)
{
    for (const char* s : {">HOLD 2", "card.gif", ">hold 5", "end"}) list_add(list, s);
    EXPECT_EQ(list_find(list, -1, ">hold"), 0);
    EXPECT_EQ(list_find(list, 0, ">hold"), 2);
    // The search looks at item 3, wraps to item 0 and finds ">HOLD 2", so letter case does not
    // matter.
    EXPECT_EQ(list_find(list, 2, ">hold"), 0);
    EXPECT_EQ(list_find(list, -1, "none"), -1);
    // A start index outside the list does not stop the search.
    EXPECT_EQ(list_find(list, 77, "END"), 3);
}

} // namespace
