// Dialogs on the headless platform: templates, geometry, timers on the
// virtual clock, painting, modal dialogs and input.
#include "fixtures.h"
#include "user_input_script.h"

#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/dialog_template.h"
#include "platform/draw.h"
#include "platform/headless.h"
#include "platform/list_box.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/paint.h"
#include "platform/process.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform;

namespace {

// Exercises dialogs without a display, on a clock that moves only when told to. The fixture calls
// start_headless before each test, and most dialogs come from sample_template, renamed where a
// script or a log must tell them apart. A Recorder stores each message as numbers and then lets
// its handler answer it; the window's procedure points back at the Recorder, which must therefore
// outlive the window. Tests act through h or the platform calls, let time or painting go ahead
// with run_for, run_until or deliver_paints, and then check messages, geometry and pixels. Many
// clear the record first, so that counts cover a single step.
DialogTemplate sample_template()
{
    DialogTemplate t;
    t.name = "SAMPLE";
    t.caption = "Vorlin";
    t.rect = Rect::of(10, 20, 200, 100);
    t.style = style::popup | style::visible | style::caption | style::system_menu | style::sizing_border;
    t.font = font_of_points("Times New Roman", 10);
    t.controls = {
        {ControlKind::list_box, 100, "", Rect::of(13, 28, 100, 40), style::owner_draw_variable | style::notify},
        {ControlKind::static_text, 102, "Play List:", Rect::of(34, 15, 100, 8), 0},
        {ControlKind::button, 311, "Start", Rect::of(92, 7, 31, 11), style::hidden},
        {ControlKind::edit, 103, "", Rect::of(44, -33, 164, 12), 0},
    };
    return t;
}

class HeadlessWindow : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so this runs before every test body.
    // The reference does not own the platform.
    Headless& h = start_headless();
};

TEST_F(HeadlessWindow, TemplateBecomesADialogWithControlsInDialogUnits)
{
    Recorder r;
    bool controls_at_init = false;
    r.on = [&](Window w, const Message& message) -> Result {
        const auto [m, wp, lp] = numbers_of(message);
        (void)wp;
        if (m == msg::init_dialog) {
            // Looked at inside the init message: the controls exist already, the creation value 77
            // has arrived, and the window is not yet shown although its template is visible.
            controls_at_init = dialog_item(w, 100) && lp == 77 && !is_visible(w);
            return TRUE;
        }
        return 0;
    };
    const Window d = create_dialog(sample_template(), r.proc(), {}, 77);
    ASSERT_TRUE(d);
    EXPECT_TRUE(controls_at_init);
    EXPECT_TRUE(is_visible(d));
    EXPECT_EQ(window_text(d), "Vorlin");

    const Size bu = dialog_base_units(d);
    EXPECT_EQ(bu, dialog_base_units(font_of_points("Times New Roman", 10)));
    const Rect list = window_rect(dialog_item(d, 100));
    const Point origin = client_to_screen(d, Point{0, 0});
    // Horizontal units are quarters of the base width, and adding 2 rounds to the nearest pixel.
    // With a base width of 7, 13 units are 91 / 4 = 22.75, and (91 + 2) / 4 gives 23.
    EXPECT_EQ(list.left - origin.x, (13 * bu.width + 2) / 4);
    // Vertical units are eighths of the base height, rounded by adding 4 in the same way.
    EXPECT_EQ(list.top - origin.y, (28 * bu.height + 4) / 8);
    EXPECT_EQ(client_rect(d).width(), (200 * bu.width + 2) / 4);
    // Integer division cuts towards zero, so a negative value is rounded by subtracting 4. With a
    // base height of 15, -495 / 8 is -61.875: (-495 - 4) / 8 gives -62, while adding 4 would give
    // -61.
    EXPECT_EQ(map_dialog_rect(d, Rect::of(44, -33, 164, 12)).top, (-33 * bu.height - 4) / 8);

    EXPECT_TRUE(is_visible(dialog_item(d, 102)));
    EXPECT_FALSE(is_visible(dialog_item(d, 311)));
    EXPECT_EQ(item_text(d, 102), "Play List:");
    EXPECT_FALSE(dialog_item(d, 999));
    EXPECT_EQ(control_id(dialog_item(d, 103)), 103);
    EXPECT_EQ(parent_of(dialog_item(d, 103)), d);

    ASSERT_TRUE(destroy_window(d));
    EXPECT_EQ(r.of(msg::destroy).size(), 1u);
    // A dead handle fails quietly, its controls too.
    EXPECT_FALSE(is_window(d));
    EXPECT_FALSE(set_window_text(d, "x"));
    // -1 and not 0, which would look like a list that is merely empty.
    EXPECT_EQ(list_count(dialog_item(d, 100)), -1);
    EXPECT_FALSE(set_timer(d, 1, 10));
}

TEST_F(HeadlessWindow, MovingAndSizingSendClientGeometry)
{
    Recorder r;
    const Window d = create_dialog(sample_template(), r.proc());
    // Creation sends messages too; dropping them makes the counts of one below belong to the move
    // alone.
    r.got.clear();
    ASSERT_TRUE(move_window(d, Rect{40, 10, 507, 460}, true));
    EXPECT_EQ(window_rect(d), (Rect{40, 10, 507, 460}));
    const Rect client = client_rect(d);
    const Point origin = client_to_screen(d, Point{0, 0});
    // The frame is what lies between the outer and the client rectangle.
    EXPECT_EQ(507 - 40 - client.width(), 2 * (origin.x - 40));
    ASSERT_EQ(r.of(msg::move).size(), 1u);
    // Positions are read as signed halves since they can be negative; the sizes below are read as
    // unsigned words.
    EXPECT_EQ(low_int(r.of(msg::move)[0].lparam), origin.x);
    EXPECT_EQ(high_int(r.of(msg::move)[0].lparam), origin.y);
    ASSERT_EQ(r.of(msg::size).size(), 1u);
    EXPECT_EQ(low_word(r.of(msg::size)[0].lparam), static_cast<unsigned>(client.width()));
    EXPECT_EQ(high_word(r.of(msg::size)[0].lparam), static_cast<unsigned>(client.height()));

    // A menu bar takes its height from the client area; the outer rectangle stays.
    MenuTemplate bar{"BAR", {MenuEntry::sub("&File", {MenuEntry::item("E&xit", 951)})}};
    const Menu m = load_menu(bar);
    r.got.clear();
    ASSERT_TRUE(set_menu(d, m));
    EXPECT_EQ(window_rect(d), (Rect{40, 10, 507, 460}));
    EXPECT_LT(client_rect(d).height(), client.height());
    ASSERT_EQ(r.of(msg::size).size(), 1u);
    EXPECT_EQ(high_word(r.of(msg::size)[0].lparam), static_cast<unsigned>(client_rect(d).height()));
    ASSERT_TRUE(set_menu(d, Menu{}));
    // Taking the bar away must give back exactly the rows it took, not just some of them.
    EXPECT_EQ(client_rect(d), client);

    // A window sized to nothing has no client area, and no negative one.
    move_window(d, Rect{100, 100, 100, 100}, false);
    // The frame alone is larger than this outer rectangle, so subtracting it has to stop at zero.
    EXPECT_EQ(client_rect(d), (Rect{0, 0, 0, 0}));

    r.got.clear();
    show_window(d, Show::maximized);
    ASSERT_FALSE(r.of(msg::size).empty());
    // The last size message counts, as more than one may be sent on the way.
    EXPECT_EQ(r.of(msg::size).back().wparam, size_kind::maximized);
    EXPECT_EQ(window_rect(d), (Rect{0, 0, screen_size().width, screen_size().height}));
    show_window(d, Show::restore);
    // Restoring brings back the rectangle held before maximizing, even this empty one.
    EXPECT_EQ(window_rect(d), (Rect{100, 100, 100, 100}));
    destroy_window(d);
}

TEST_F(HeadlessWindow, TimersFireInTimeOrderOnTheVirtualClock)
{
    Recorder r;
    std::vector<std::pair<unsigned, std::uint64_t>> fired;
    // Times are kept as distances from here, so the test does not depend on where the clock
    // starts.
    const std::uint64_t start = h.now();
    r.on = [&](Window w, const Message& message) -> Result {
        const auto [m, wp, lp] = numbers_of(message);
        (void)lp;
        if (m == msg::timer) {
            fired.emplace_back(wp, h.now() - start);
            if (wp != 7) kill_timer(w, wp);   // one-shot, as the program uses them
        }
        return 0;
    };
    const Window d = create_dialog(sample_template(), r.proc());
    // Armed out of order, with the latest first, so the firing order must come from the due times.
    set_timer(d, 100, 200);
    set_timer(d, 99, 10);
    set_timer(d, 5, 10);      // due with 99, armed after it
    set_timer(d, 7, 30);      // periodic: left armed
    EXPECT_TRUE(timer_armed(d, 100));
    h.run_for(5);
    EXPECT_TRUE(fired.empty());
    // Reaches 5 + 195 = 200 exactly, and a timer due at the very end of the run still fires.
    h.run_for(195);
    // Timer 7 comes round every 30, six times up to 180; its next turn, 210, lies beyond the run.
    // Timers 99 and 5 are both due at 10 and keep the order they were armed in.
    EXPECT_EQ(fired, (std::vector<std::pair<unsigned, std::uint64_t>>{
                         {99, 10}, {5, 10}, {7, 30}, {7, 60}, {7, 90}, {7, 120}, {7, 150}, {7, 180}, {100, 200}}));
    EXPECT_FALSE(timer_armed(d, 100));
    EXPECT_TRUE(kill_timer(d, 7));
    // The answer tells whether a timer was there to stop.
    EXPECT_FALSE(kill_timer(d, 7));

    // Arming again restarts the wait.
    fired.clear();
    set_timer(d, 3, 50);
    h.run_for(40);
    // The first wait would end at 50. Arming again at 40 moves the end to 90, so nothing has fired
    // at 80 and one message comes in the last 10.
    set_timer(d, 3, 50);
    h.run_for(40);
    EXPECT_TRUE(fired.empty());
    h.run_for(10);
    EXPECT_EQ(fired.size(), 1u);
    destroy_window(d);
}

TEST_F(HeadlessWindow, TheClockRunsWithVirtualTime)
{
    // A day has 8640000 hundredths of a second.
    h.set_time_of_day(8639990);   // ten hundredths before midnight
    const std::uint64_t ms = milliseconds_now();
    const std::uint32_t before = hundredths_since_midnight();
    h.run_for(250);
    EXPECT_EQ(milliseconds_now() - ms, 250u);
    // 250 ms are 25 hundredths, so 8639990 + 25 wraps round to 15.
    EXPECT_EQ((before + 25) % 8640000, hundredths_since_midnight());
    EXPECT_LT(hundredths_since_midnight(), 100u);   // past midnight
}

TEST_F(HeadlessWindow, OpensNoApplicationForAFileUnlessARecorderListens)
{
    EXPECT_FALSE(platform::shell_open("/tmp/film.avi"));
    {
        // Opening succeeds only while this object lives, so the same call is tried before, during
        // and after it.
        platform::ShellOpenRecorder opened;
        EXPECT_TRUE(platform::shell_open("/tmp/film.avi"));
        EXPECT_EQ(opened.paths(), std::vector<std::string>{"/tmp/film.avi"});
    }
    EXPECT_FALSE(platform::shell_open("/tmp/film.avi"));
}

TEST_F(HeadlessWindow, PaintingErasesWithTheDialogColourAndKeepsPixels)
{
    Recorder r;
    std::vector<PaintInfo> paints;
    r.on = [&](Window, const Message& message) -> Result {
        if (const auto* colours = as<event::ControlColour>(message)) {
            ControlColour* cc = &colours->colours;
            // The same question is asked for controls; answering 0 leaves them their default
            // colours.
            if (cc->kind != ControlKind::dialog) return 0;
            // The brush goes back through the message, and the answer 1 says that it was set.
            cc->brush = rgb(10, 20, 30);
            return 1;
        }
        if (const auto* paint = as<event::Paint>(message)) {
            const PaintInfo* p = &paint->info;
            paints.push_back(*p);
            // Drawn after the erase, so the corner must show this colour while the rest keeps the
            // brush's.
            fill_rect(*p->surface, Rect{0, 0, 3, 3}, 0xFF0000);
        }
        return 0;
    };
    const Window d = create_dialog(sample_template(), r.proc());
    h.deliver_paints();
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_TRUE(paints[0].erase);
    EXPECT_EQ(paints[0].dirty, client_rect(d));
    const Surface* s = client_surface(d);
    EXPECT_EQ(s->at(0, 0), 0xFF0000u);
    EXPECT_EQ(s->at(50, 50), rgb(10, 20, 30));

    // Without erasing, what was there stays; two rectangles paint once, united.
    paints.clear();
    invalidate_rect(d, Rect{10, 10, 20, 20}, false);
    invalidate_rect(d, Rect{30, 5, 40, 15}, false);
    h.deliver_paints();
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_FALSE(paints[0].erase);
    // The smallest rectangle around both: left 10, top 5, right 40, bottom 20. It also covers
    // pixels that neither rectangle held.
    EXPECT_EQ(paints[0].dirty, (Rect{10, 5, 40, 20}));
    // Painting used up the dirty area, so a second round has nothing to deliver.
    h.deliver_paints();
    EXPECT_EQ(paints.size(), 1u);
    destroy_window(d);
}

TEST_F(HeadlessWindow, ModalDialogsFollowTheirScriptOrAreClosed)
{
    DialogTemplate ask = sample_template();
    ask.name = "INPUT";
    // Scripts are found by template name. This one stands in for the user while dialog_box is
    // still waiting.
    h.script_dialog("INPUT", [](Window w) {
        set_item_text(w, 103, "typed");
        end_dialog(w, id::ok);
    });
    std::string seen;
    Recorder r;
    r.on = [&](Window w, const Message& message) -> Result {
        const unsigned m = message_id(message);
        // Text is read in the destroy message because the controls can still be asked then, but no
        // longer once dialog_box has returned.
        if (m == msg::destroy) seen = item_text(w, 103);
        return 0;
    };
    EXPECT_EQ(dialog_box(ask, r.proc()), id::ok);
    EXPECT_EQ(seen, "typed");

    // Unscripted: a dialog that ends itself on close (the usual kind) ...
    DialogTemplate plain = sample_template();
    plain.name = "PLAIN";
    Recorder closing;
    closing.on = [&](Window w, const Message& message) -> Result {
        const auto [m, wp, lp] = numbers_of(message);
        (void)lp;
        // The platform asks an unscripted dialog to close with a system command. Left unanswered,
        // that turns into the cancel command handled here, as when a user closes the window.
        if (m == msg::command && wp == id::cancel) end_dialog(w, 42);
        return 0;
    };
    EXPECT_EQ(dialog_box(plain, closing.proc()), 42);
    ASSERT_EQ(closing.of(msg::sys_command).size(), 1u);
    EXPECT_EQ(closing.of(msg::sys_command)[0].wparam, syscmd::close);

    // ... one that waits for its timer first ...
    Recorder timed;
    timed.on = [&](Window w, const Message& message) -> Result {
        const unsigned m = message_id(message);
        if (m == msg::init_dialog) set_timer(w, 1, 500);
        if (m == msg::timer) end_dialog(w, 5);
        return 0;
    };
    const std::uint64_t t0 = h.now();
    EXPECT_EQ(dialog_box(plain, timed.proc()), 5);
    // The wait passes in virtual time: the clock goes straight on to the timer, and with a timer
    // pending no close is sent.
    EXPECT_EQ(h.now() - t0, 500u);
    EXPECT_TRUE(timed.of(msg::sys_command).empty());

    // ... and one that will not close ends with -1 instead of hanging.
    Recorder stubborn;
    // With no handler set, each message is answered with 0 and nothing ever ends the dialog.
    EXPECT_EQ(dialog_box(plain, stubborn.proc()), -1);
    EXPECT_EQ(h.dialogs_asked().back(), "PLAIN");
    // Ending during initialisation ends it at once, and a visible template
    // does not show it after all.
    Recorder quick;
    // Starts as true, so the check below also fails if no destroy message comes.
    bool shown_at_destroy = true;
    quick.on = [&](Window w, const Message& message) -> Result {
        const unsigned m = message_id(message);
        if (m == msg::init_dialog) end_dialog(w, 9);
        if (m == msg::destroy) shown_at_destroy = is_visible(w);
        return 0;
    };
    // Without the visible style, staying hidden would prove nothing.
    ASSERT_TRUE(plain.style & style::visible);
    EXPECT_EQ(dialog_box(plain, quick.proc()), 9);
    EXPECT_FALSE(shown_at_destroy);
    // Destroyed instead of ended: -1, and the loop does not wait on.
    Recorder gone;
    gone.on = [](Window w, const Message& message) -> Result {
        const unsigned m = message_id(message);
        if (m == msg::init_dialog) set_timer(w, 1, 10);
        // No result was ever given through end_dialog, so the caller gets the same -1 as for a
        // dialog that will not close.
        if (m == msg::timer) destroy_window(w);
        return 0;
    };
    EXPECT_EQ(dialog_box(plain, gone.proc()), -1);
    EXPECT_EQ(gone.of(msg::destroy).size(), 1u);
}

TEST_F(HeadlessWindow, ModalDialogDisablesItsOwnerAndBoxesAreRecorded)
{
    BoxRecorder boxes;
    // Queued before the box opens, since the box is answered without a user.
    boxes.answer_next(Answer::yes);
    Recorder owner_rec;
    const Window owner = create_dialog(sample_template(), owner_rec.proc());
    // This and the answer below start with values the test does not expect, so a handler that
    // never ran cannot pass.
    bool owner_enabled_inside = true;
    Answer answer = Answer::ok;
    Recorder r;
    r.on = [&](Window w, const Message& message) -> Result {
        const unsigned m = message_id(message);
        if (m == msg::init_dialog) {
            // enable_window returns whether the window was enabled before the call. False here
            // means that the modal dialog had already disabled its owner.
            owner_enabled_inside = enable_window(owner, false);
            answer = message_box("Card not saved.  Save now?", "Vorlin", box::yes_no_cancel | box::icon_question);
            end_dialog(w, 1);
        }
        return 0;
    };
    DialogTemplate t = sample_template();
    t.name = "QUESTION";
    EXPECT_EQ(dialog_box(t, r.proc(), owner), 1);
    EXPECT_FALSE(owner_enabled_inside);
    EXPECT_EQ(answer, Answer::yes);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].style, box::yes_no_cancel | box::icon_question);
    EXPECT_EQ(boxes.lines(), (std::vector<std::string>{"Vorlin: Card not saved.  Save now?"}));
    // The same return value again: the dialog enabled its owner on ending, although its procedure
    // had passed false.
    EXPECT_TRUE(enable_window(owner, true));   // it was enabled again
    destroy_window(owner);
}

TEST_F(HeadlessWindow, MouseInputAndCapture)
{
    Recorder a, b;
    const Window da = create_dialog(sample_template(), a.proc());
    const Window db = create_dialog(sample_template(), b.proc());
    h.click(da, Point{12, 34});
    ASSERT_EQ(a.of(msg::left_button_down).size(), 1u);
    EXPECT_EQ(low_int(a.of(msg::left_button_down)[0].lparam), 12);
    EXPECT_EQ(high_int(a.of(msg::left_button_down)[0].lparam), 34);
    // Only the left button's bit is compared; other flags in the word do not matter.
    EXPECT_EQ(a.of(msg::left_button_down)[0].wparam & mouse_flag::left, mouse_flag::left);
    EXPECT_EQ(a.of(msg::left_button_up).size(), 1u);
    EXPECT_EQ(cursor_position(), client_to_screen(da, Point{12, 34}));

    // While b has the capture, a's mouse goes to b, in b's coordinates.
    move_window(db, Rect{300, 300, 500, 400}, false);
    set_capture(db);
    h.mouse_move(da, Point{0, 0});
    ASSERT_EQ(b.of(msg::mouse_move).size(), 1u);
    const Point expected = screen_to_client(db, client_to_screen(da, Point{0, 0}));
    EXPECT_EQ(low_int(b.of(msg::mouse_move)[0].lparam), expected.x);
    EXPECT_EQ(high_int(b.of(msg::mouse_move)[0].lparam), expected.y);
    // A negative position survives only when the packed half is read as signed.
    EXPECT_LT(low_int(b.of(msg::mouse_move)[0].lparam), 0);
    release_capture();
    h.key(da, key::escape);
    h.type(da, "ok");
    // One message for each letter of "ok", and none for the escape key pressed before.
    ASSERT_EQ(a.of(msg::character).size(), 2u);
    EXPECT_EQ(a.of(msg::character)[1].wparam, static_cast<WParam>('k'));
    EXPECT_EQ(a.of(msg::key_down)[0].wparam, key::escape);
    destroy_window(da);
    destroy_window(db);
}

TEST_F(HeadlessWindow, CaptureDrawsVisibleControlsAboveTheSurface)
{
    Recorder r;
    r.on = [&](Window, const Message& message) -> Result {
        // Rows 20 high put the first item at 0 to 19 and the second at 20 to 39, so the probes at
        // 1, 21 and 41 hit the first, the second and the empty space.
        if (const auto* mi = as<event::MeasureItem>(message)) mi->item.height = 20;
        if (const auto* draw = as<event::DrawItem>(message)) {
            const DrawItem* di = &draw->item;
            fill_rect(*di->surface, di->rect, di->data == 1 ? 0xFF0000 : 0x00FF00);
        }
        return 0;
    };
    const Window d = create_dialog(sample_template(), r.proc());
    const Window list = dialog_item(d, 100);
    list_add(list, "one", 1);
    list_add(list, "two", 2);
    h.deliver_paints();
    const Surface shot = capture_client(d);
    const Rect lr = window_rect(list);
    const Point o = client_to_screen(d, Point{0, 0});
    // window_rect answers in screen coordinates; taking off the client origin turns them into
    // pixels of the captured picture.
    const int x = lr.left - o.x, y = lr.top - o.y;
    EXPECT_EQ(shot.at(x + 1, y + 1), 0xFF0000u);
    EXPECT_EQ(shot.at(x + 1, y + 21), 0x00FF00u);
    EXPECT_EQ(shot.at(x + 1, y + 41), 0xFFFFFFu);   // below the items: the list's white
    // The hidden button leaves the dialog's own grey.
    const Rect br = window_rect(dialog_item(d, 311));
    EXPECT_EQ(shot.at(br.left - o.x + 2, br.top - o.y + 2), rgb(192, 192, 192));
    show_window(dialog_item(d, 311), Show::normal);
    // Captured anew, because shot is a copy from before the button was shown.
    EXPECT_NE(capture_client(d).at(br.left - o.x, br.top - o.y), rgb(192, 192, 192));
    destroy_window(d);
}

} // namespace

namespace {

TEST_F(HeadlessWindow, UserInputGivesTheMessagesOfTheControls)
{
    UserActions act;
    act.select = [&](Window list, int i) { return h.pick_list_item(list, i); };
    // Double clicks whichever item is selected at that moment, so the script must have selected
    // one before.
    act.double_click = [&](Window list) { return h.pick_list_item(list, list_selection(list), true); };
    act.press = [&](Window b) { return h.press_button(b); };
    act.type = [&](Window e, std::string_view text) { return h.enter_text(e, text); };
    const std::vector<std::string> got = run_user_script(act);
    // The double click re-selects the item first: one more selection change.
    std::vector<std::string> expected = user_script_outcome;
    // Goes in second place, right after the message of the first selection. The Qt test compares
    // with the outcome unchanged.
    expected.insert(expected.begin() + 1, "command 100 1 at 2");
    EXPECT_EQ(got, expected);
}

TEST_F(HeadlessWindow, RunUntilReturnsAtItsLimitWhenTheWaitIsInVain)
{
    int ticks = 0;
    const Window d = create_dialog(sample_template(), [&](Window, const Message& message) -> Result {
        const unsigned m = message_id(message);
        if (m == msg::timer) ++ticks;
        return 0;
    });
    set_timer(d, 1, 100);   // fires for ever
    const std::uint64_t t0 = h.now();
    // The condition never holds, so the run ends at its limit: 5000 / 100 gives 50 ticks.
    EXPECT_FALSE(run_until(d, [] { return false; }, 5000));
    EXPECT_EQ(h.now() - t0, 5000u);
    EXPECT_EQ(ticks, 50);
    // Three more ticks are needed, so this stops at 5300 and not at its limit of 10000.
    EXPECT_TRUE(run_until(d, [&] { return ticks == 53; }, 5000));
    EXPECT_EQ(h.now() - t0, 5300u);
    destroy_window(d);
}

TEST_F(HeadlessWindow, TheWholeWindowShowsCaptionMenuBarAndClientArea)
{
    Menu menu = load_menu(MenuTemplate{"M", {MenuEntry::sub("&File", {MenuEntry::item("Open", 1)}),
                                             MenuEntry::item("Help", 2)}});
    // Disabled before the menu is attached, so the bar must draw the item gray from the start.
    enable_menu_item(menu, 2, false);
    const Window d = create_dialog(sample_template(), [&](Window w, const Message& message) -> Result {
        if (as<event::Init>(message)) set_menu(w, menu);
        // Green is none of the colours looked for in the caption and the bar.
        if (const auto* p = as<event::Paint>(message)) fill_rect(*p->info.surface, Rect{0, 0, 400, 400}, 0x00FF00);
        return 0;
    });
    h.deliver_paints();
    const Surface whole = capture_window(d);
    const Surface client = capture_client(d);
    const Rect outer = window_rect(d);
    ASSERT_EQ(whole.width(), outer.width());
    ASSERT_EQ(whole.height(), outer.height());
    // The client area sits at the bottom inside the frame, as capture_client draws it.
    const Point at = client_to_screen(d, Point{0, 0});
    // Where the client area begins within the picture of the whole window.
    const int left = at.x - outer.left, top = at.y - outer.top;
    // ASSERT stops at the first wrong pixel, whose position is printed, instead of reporting
    // thousands.
    for (int y = 0; y < client.height(); ++y)
        for (int x = 0; x < client.width(); ++x)
            ASSERT_EQ(whole.at(left + x, top + y), client.at(x, y)) << x << "," << y;
    // Above it: the caption with its text, then the bar with the items' ink:
    // black for "File", grey for the grayed "Help".
    std::set<Colour> caption, bar;
    // The 18 rows just above the client area count as the bar, the rest as the caption. If top
    // were 40, rows 1 to 21 would be caption and 22 to 39 bar.
    for (int y = 1; y < top; ++y)
        for (int x = left; x < left + client.width(); ++x) (y < top - 18 ? caption : bar).insert(whole.at(x, y));
    // The sets tell only that a colour occurs somewhere in the strip, so the test does not depend
    // on the shapes of the letters.
    EXPECT_TRUE(caption.count(0x000080) && caption.count(0xFFFFFF));
    EXPECT_TRUE(bar.count(0x000000));
    EXPECT_TRUE(bar.count(0x808080));
    destroy_window(d);
    destroy_menu(menu);
}

} // namespace
