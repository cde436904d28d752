// The main window between start and exit: layout, timers, painting,
// colours, and the switches between stage and composer.

#include "window_fixture.h"

#include "shell/layout.h"

#include "composer/composer_state.h"

#include "platform/draw.h"
#include "platform/list_box.h"
#include "platform/menu.h"
#include "platform/paint.h"
#include "platform/timer.h"

namespace {

using shell_test::WindowCases;
using shell_test::WindowTest;
namespace timer = resources::timer;

// Each case shows in the test list by its name.
template <class Case>
    requires requires(const Case& c) { c.name; }
// GoogleTest finds this by argument-dependent lookup, so it has to share a namespace with the case
// types. The constraint limits it to types with a name member. Without it a failing case would be
// printed as the raw bytes of its struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// The window's rectangle is in screen coordinates and the layout's in client coordinates, so the
// top left corner is converted. Width and height are the same in both and are carried over.
platform::Rect list_rect_in_client(platform::Window dialog, platform::Window list)
{
    const platform::Rect screen = platform::window_rect(list);
    const platform::Point tl = platform::screen_to_client(dialog, {screen.left, screen.top});
    return platform::Rect::of(tl.x, tl.y, screen.width(), screen.height());
}

TEST_F(WindowTest, SizingTheComposerLaysOutTheListAndRemembersTheRectangle)
{
    ASSERT_TRUE(open(""));
    const int base_y = platform::dialog_base_units(window()).height;
    ASSERT_GT(base_y, 0);
    // Sized, sized again, then only moved (the list stays, the rectangle follows).
    const platform::Rect outer[] = {{40, 10, 507, 460}, {0, 0, 300, 200}, {100, 50, 900, 700}, {130, 90, 930, 740}};
    // The last two rectangles are both 800 by 650, so the list must come out the same for both
    // while the saved rectangle shifts by 30 across and 40 down.
    for (const auto& r : outer) {
        SCOPED_TRACE(r.width());
        platform::move_window(window(), r, true);
        // Read after the move: the layout works from the client area, while the saved rectangle is
        // the outer one given to move_window.
        const platform::Rect client = platform::client_rect(window());
        EXPECT_EQ(list_rect_in_client(window(), item(100)),
                  shell::main_list_rect({client.width(), client.height()}, base_y));
        EXPECT_EQ(shell::window_state().saved_rect, (shell::settings::WindowRect{r.left, r.top, r.right, r.bottom}));
    }
}

TEST_F(WindowTest, OutsideTheComposerSizingLeavesTheListAndTheSavedRectangle)
{
    // Set before open(), since start-up is what probes for the card.
    card_with_picture({320, 200});
    ASSERT_TRUE(open("CARD.VLN"));
    headless_->run_for(10);   // play has started
    const platform::Rect list_before = list_rect_in_client(window(), item(100));
    const auto saved_before = shell::window_state().saved_rect;
    platform::move_window(window(), {10, 10, 400, 300}, true);
    EXPECT_EQ(list_rect_in_client(window(), item(100)), list_before);
    EXPECT_EQ(shell::window_state().saved_rect, saved_before);
}

TEST_F(WindowTest, PlayerTimersRunThreadsOnlyWhileACardPlays)
{
    std::vector<unsigned> ticks;
    shell_test::doubles().player.tick = [&](unsigned id) { ticks.push_back(id); };
    card_with_picture({320, 200});
    ASSERT_TRUE(open("CARD.VLN"));
    headless_->run_for(10);

    platform::set_timer(window(), 1, 5);
    platform::set_timer(window(), 21, 5);
    platform::set_timer(window(), 205, 5);
    // Reaches just the moment the three timers are due. They were armed in ascending order of id,
    // and the ticks are expected in that order.
    headless_->run_for(5);
    EXPECT_EQ(ticks, (std::vector<unsigned>{1, 21, 205}));
    // Each fired once: the window uses its timers one-shot.
    headless_->run_for(50);
    // Fifty more units would hold ten further periods of 5 for each timer, so repeating timers
    // would have brought the count to 33.
    EXPECT_EQ(ticks.size(), 3u);
    EXPECT_FALSE(platform::timer_armed(window(), 1));

    // One flag is set at a time and cleared again at the end of the pass, so each must stop the
    // tick by itself.
    for (bool* flag : {&shell::window_state().mode.edit_mode, &shell::window_state().mode.visual_mode, &shell::current_player().run.closing}) {
        *flag = true;
        platform::set_timer(window(), 2, 1);
        headless_->run_for(1);
        EXPECT_EQ(ticks.size(), 3u);
        // The timer is used up even though no tick reached the player, so it does not fire later
        // when the flag is clear again.
        EXPECT_FALSE(platform::timer_armed(window(), 2));
        *flag = false;
    }
}

TEST_F(WindowTest, TheStageIsPaintedOnlyWhileACardPlays)
{
    const platform::Colour red = platform::rgb(255, 0, 0);
    const platform::Surface stage(40, 30, red);
    // Hands over a plain red picture, so one pixel's colour tells whether the stage was painted.
    shell_test::doubles().player.compose_stage = [&](platform::Surface& target, bool) {
        target = stage;
        return true;
    };
    card_with_picture({40, 30});
    ASSERT_TRUE(open("CARD.VLN"));
    headless_->run_for(10);
    platform::move_window(window(), platform::Rect::of(0, 0, 200, 200), false);

    // Printing, or waiting for an actor's next pose, holds the painting.
    struct Case { bool printing; int pose_wait_actor; bool edit_mode; bool closing; bool painted; };
    // The first row has nothing holding the painting, and each later row changes one value from
    // it. The waiting actor is tried as 1 and as 3, so a test for one particular number would not
    // pass.
    const Case cases[] = {
        {false, 0, false, false, true},
        {true, 0, false, false, false},
        {false, 1, false, false, false},
        {false, 3, false, false, false},
        {false, 0, true, false, false},
        {false, 0, false, true, false},
    };
    for (const auto& c : cases) {
        // The four values are spread over the window's mode and the player. All are written on
        // every pass, so no row inherits a hold from the row before.
        auto& p = shell::window_state().mode;
        player::Player& player = shell::current_player();
        player.printing = c.printing;
        player.pose_wait_actor = c.pose_wait_actor;
        p.edit_mode = c.edit_mode;
        player.run.closing = c.closing;
        platform::invalidate(window(), true);
        // Paints now, before the surface is read. The first row leaves red behind, so in the rows
        // that follow the old picture must be gone too, not just left unrefreshed.
        headless_->deliver_paints();
        const platform::Surface* s = platform::client_surface(window());
        ASSERT_NE(s, nullptr);
        ASSERT_FALSE(s->empty());
        // On failure the four values are printed run together: 0300 is the row that waits for
        // actor 3.
        EXPECT_EQ(s->at(5, 5) == red, c.painted) << c.printing << c.pose_wait_actor << c.edit_mode << c.closing;
    }
}

TEST_F(WindowTest, ControlColoursAreWhiteFieldsOnGrey)
{
    ASSERT_TRUE(open(""));
    const platform::Colour grey = platform::rgb(192, 192, 192);
    const platform::Colour white = platform::rgb(255, 255, 255);
    struct Case { platform::ControlKind kind; platform::Colour background; platform::Colour brush; bool transparent; };
    // The list box and the edit field are white and the rest grey. Static text alone is
    // transparent.
    const Case cases[] = {
        {platform::ControlKind::list_box, white, white, false},
        {platform::ControlKind::edit, white, white, false},
        {platform::ControlKind::static_text, grey, grey, true},
        {platform::ControlKind::button, grey, grey, false},
        {platform::ControlKind::icon, grey, grey, false},
        {platform::ControlKind::dialog, grey, grey, false},
    };
    for (const auto& c : cases) {
        platform::ControlColour cc;
        cc.kind = c.kind;
        cc.text = platform::rgb(1, 2, 3);   // the system's window-text colour stays
        // Calls the dialog procedure directly, with no real control needed. The colours come back
        // in cc, which the checks below read.
        ASSERT_EQ(shell::MAINDLGPROC(window(), platform::event::ControlColour{cc}), platform::TRUE);
        EXPECT_EQ(cc.background, c.background);
        // The brush is optional, so its presence is settled before it is dereferenced.
        ASSERT_TRUE(cc.brush.has_value());
        EXPECT_EQ(*cc.brush, c.brush);
        EXPECT_EQ(cc.transparent, c.transparent);
        EXPECT_EQ(cc.text, platform::rgb(1, 2, 3));
    }
}

TEST_F(WindowTest, ClosingACardStartedFromTheComposerReturnsToIt)
{
    ASSERT_TRUE(open(""));
    const platform::Rect composer_rect{50, 40, 550, 440};
    // Done while the composer is up, so this becomes the saved rectangle. At 400 high it is tall
    // enough to be applied on the return.
    platform::move_window(window(), composer_rect, true);
    set("OpenCard", "PARTY");
    int cancels = 0;
    shell_test::doubles().player.cancel_events = [&] { ++cancels; };

    shell::play_card();
    EXPECT_FALSE(shell::window_state().mode.edit_mode);
    EXPECT_TRUE(composer_controls_hidden());
    EXPECT_FALSE(platform::get_menu(window()));
    platform::move_window(window(), platform::Rect::of(0, 0, 320, 200), false);   // the background sized it
    // Far too long to fire during the test, so if it is no longer armed at the end, the close
    // removed it.
    platform::set_timer(window(), 3, 1000);

    EXPECT_TRUE(headless_->choose_system_menu(window(), platform::syscmd::close));
    const auto& p = shell::window_state().mode;
    EXPECT_TRUE(platform::is_window(window()));
    EXPECT_TRUE(p.edit_mode);
    // A closing flag left set would keep the next card's timers from ticking and its stage from
    // being painted.
    EXPECT_FALSE(shell::current_player().run.closing);
    EXPECT_TRUE(composer_controls_visible());
    EXPECT_EQ(platform::get_menu(window()), shell::window_state().cardmenu);
    // The 320 by 200 move came while a card played, so it did not replace the saved composer
    // rectangle.
    EXPECT_EQ(platform::window_rect(window()), composer_rect);
    EXPECT_EQ(p.card_path, "PARTY");
    EXPECT_FALSE(platform::timer_armed(window(), 3));
    // At least one: the test does not fix how many times the events are cancelled on the way back.
    EXPECT_GE(cancels, 1);
}

struct ReturnRectangleCase { const char* name; int height; };
// The two heights on either side of the limit: 100 is still ignored, 101 is the first to be
// applied.
const ReturnRectangleCase return_rectangle_cases[] = {{"100 high", 100}, {"101 high", 101}};
using ReturnToComposer = WindowCases<ReturnRectangleCase>;

TEST_P(ReturnToComposer, IgnoresASavedRectangle100PixelsHighOrLess)
{
    const int height = GetParam().height;
    ASSERT_TRUE(open(""));
    shell::play_card();
    const platform::Rect stage = platform::Rect::of(0, 0, 320, 200);
    platform::move_window(window(), stage, false);
    // Written straight into the state, after the move. For the second case it is {10, 10, 510,
    // 111}, which is 101 high.
    shell::window_state().saved_rect = {10, 10, 510, 10 + height};
    shell::enter_edit_mode();
    const bool applied = platform::window_rect(window()) == platform::Rect{10, 10, 510, 10 + height};
    EXPECT_EQ(applied, height > 100);
    if (height <= 100) {
        // An ignored rectangle must leave the window exactly where the stage had it, not put it at
        // some third place.
        EXPECT_EQ(platform::window_rect(window()), stage);
    }
}
INSTANTIATE_TEST_SUITE_P(Window, ReturnToComposer, ::testing::ValuesIn(return_rectangle_cases),
                         test_support::CaseName{});

TEST_F(WindowTest, TheLevelsBelowReachTheWindowsOperations)
{
    ASSERT_TRUE(open(""));
    int runs = 0;
    shell_test::doubles().player.run_card = [&] { ++runs; };
    shell::play_card();                     // what the composer's Preview asks of the window
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(shell::window_state().mode.edit_mode);
    // Both closes below go through this one object. What each does depends on whether the composer
    // is up when it is called.
    player::StageWindow& stage = shell::current_player().window;
    stage.close();                          // the card's exit: back to the composer
    EXPECT_TRUE(shell::window_state().mode.edit_mode);
    EXPECT_TRUE(platform::is_window(window()));
    stage.close();                          // closing the composer's list ends the program
    EXPECT_FALSE(platform::is_window(window()));
}

TEST_F(WindowTest, ViewComposeCardsFromTheSystemMenuReturnsToTheComposer)
{
    card_with_picture({320, 200});
    ASSERT_TRUE(open("CARD.VLN"));
    headless_->run_for(10);
    // Makes sure the card is playing first, or the checks after the menu choice would pass without
    // any switch.
    ASSERT_FALSE(shell::window_state().mode.edit_mode);
    EXPECT_TRUE(headless_->choose_system_menu(window(), resources::syscmd::view_compose));
    EXPECT_TRUE(shell::window_state().mode.edit_mode);
    EXPECT_TRUE(shell::window_state().composer_shown);
    EXPECT_TRUE(composer_controls_visible());
}

// The first four flags set up the state before the close, and exits is the expected result: true
// when the window is gone afterwards, false when the composer is back.
struct CloseCase {
    const char* name;
    bool from_command_line;   // the card was named on the command line
    bool visual;              // the Vazere Zidirire is on screen
    bool visual_saved;
    bool placement;
    bool exits;
};
const CloseCase close_cases[] = {
    {"composer list closed", false, false, false, false, true},
    {"card from the command line", true, false, false, false, true},
    {"Vazere Zidirire closed", false, true, false, false, true},
    {"Vazere Zidirire with a placement under way", false, true, false, true, false},
    {"Vazere Zidirire after a card played from it", false, true, true, false, false},
};
using ClosePath = WindowCases<CloseCase>;

TEST_P(ClosePath, ChoosesBetweenComposerAndExit)
{
    const CloseCase& c = GetParam();
    if (c.from_command_line) card_with_picture({320, 200});
    // Set for every row, so that the answer comes from the table and not from the default.
    shell_test::doubles().composer.placement_under_way = [&] { return c.placement; };
    ASSERT_TRUE(open(c.from_command_line ? "CARD.VLN" : ""));
    headless_->run_for(10);
    auto& p = shell::window_state().mode;
    // The mode is set by hand, because the default enter_visual double does nothing. Clearing
    // edit_mode here also gives the last check its meaning: only the close can have set it again.
    if (c.visual) {
        p.edit_mode = false;
        p.visual_mode = true;
        p.visual_saved = c.visual_saved;
    }
    EXPECT_TRUE(headless_->choose_system_menu(window(), platform::syscmd::close));
    // With visual on, the close ends the program unless a placement is under way or visual_saved
    // is set. Either one alone leads back to the composer.
    EXPECT_EQ(!platform::is_window(window()), c.exits);
    if (!c.exits) {
        EXPECT_FALSE(shell::current_player().run.closing);
        EXPECT_TRUE(p.edit_mode);
    }
}
INSTANTIATE_TEST_SUITE_P(Window, ClosePath, ::testing::ValuesIn(close_cases), test_support::CaseName{});

TEST_F(WindowTest, MenuCommandsReachTheComposerAndCountAsComposerCommandsFrom106To949)
{
    ASSERT_TRUE(open(""));
    std::vector<int> commands;
    shell_test::doubles().composer.command = [&](int id, unsigned) { commands.push_back(id); };
    EXPECT_TRUE(headless_->choose_menu(window(), resources::cmd::add_gif));
    EXPECT_TRUE(headless_->choose_menu(window(), resources::cmd::users_guide));
    // Both commands reach the composer, though 950 lies just past the range that counts as
    // composer commands.
    EXPECT_EQ(commands, (std::vector<int>{111, 950}));

    struct Case { int id; bool used; };
    // Takes the ids on both sides of each limit, 105 and 106, then 949 and 950, and one far
    // outside.
    for (const Case c : {Case{105, false}, Case{106, true}, Case{949, true}, Case{950, false}, Case{9001, false}}) {
        // Cleared on each pass, or the true left by 949 would still be there when 950 is checked.
        shell::window_state().command_used = false;
        // Sent as a message rather than chosen from the menu, so an id needs no menu item to be
        // tried.
        platform::send_message(window(), platform::event::Command{c.id});
        EXPECT_EQ(shell::window_state().command_used, c.used) << c.id;
    }
}

} // namespace
