// The Qt platform on the offscreen display: a main window with its menu,
// system menu and controls, the same scene as the headless platform draws,
// and timers. Screenshots go under the build directory.
#include "scene.h"
#include "user_input_script.h"

#include "platform/clock.h"
#include "platform/dialog_template.h"
#include "platform/draw.h"
#include "platform/file.h"
#include "platform/headless.h"
#include "platform/icon.h"
#include "platform/list_box.h"
#include "platform/menu.h"
#include "platform/paint.h"
#include "platform/paths.h"
#include "platform/png.h"
#include "platform/qt_platform.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace platform;

namespace {

// Checks what Qt dialogs show and send, against fixed values and against the headless platform.
// The program has two roles, chosen in main: normally it starts Qt, runs the tests and stops Qt,
// but with --headless-scene it draws the scene without Qt, writes a picture and exits. The scene
// test starts the program again in that second role, and both processes go through show_scene, so
// only the platform differs. Other tests build a dialog from a template, act on it through
// platform or qt_ calls, and look at the messages its procedure got or at a report of the Qt
// window.
const std::string shots = VORLIN_SCREENSHOT_DIR;

// The size hardly matters: show_scene resizes the dialog while it is being initialised, and the
// timer tests never look at it.
DialogTemplate scene_dialog()
{
    DialogTemplate t;
    t.name = "SCENE";
    t.caption = "Scene";
    t.rect = Rect::of(0, 0, 100, 100);
    t.font = font_of_points("Times New Roman", 10);
    return t;
}

// Paints the scene on a dialog sized to it, and returns what the platform shows.
Surface show_scene(bool qt)
{
    const Window d = create_dialog(scene_dialog(), [](Window w, const Message& message) -> Result {
        const unsigned m = message_id(message);
        if (m == msg::init_dialog) {
            // Outer size less client size is what the frame takes. Adding that to the scene's size
            // makes the client area exactly as large as the scene: an outer width of 108 around a
            // client of 100 would add 8.
            const Rect outer = window_rect(w), client = client_rect(w);
            move_window(w, Rect::of(20, 20, outer.width() - client.width() + scene_width,
                                    outer.height() - client.height() + scene_height), false);
        }
        if (const auto* p = as<event::Paint>(message)) draw_scene(*p->info.surface);
        return 0;
    });
    (void)qt;
    pump_messages();
    update_window(d);
    // The picture has to be taken while the window lives; the copy is what outlasts
    // destroy_window.
    Surface shown = capture_client(d);
    destroy_window(d);
    return shown;
}

DialogTemplate card_dialog()
{
    DialogTemplate t;
    t.name = "CARDDLG";
    t.caption = "Vorlin";
    t.rect = Rect::of(20, 20, 270, 140);
    t.style = style::popup | style::visible | style::caption | style::system_menu | style::sizing_border |
              style::minimize_box | style::maximize_box;
    t.font = font_of_points("Times New Roman", 10);
    // Rectangles are left, top, width, height in dialog units. List 351 ends at -35 + 19 = -16 and
    // edit 103 at -33 + 12 = -21, so both lie wholly above the client area without having the
    // hidden style.
    t.controls = {
        {ControlKind::list_box, 100, "", Rect::of(13, 28, 243, 104),
         style::owner_draw_variable | style::notify | style::vertical_scroll | style::border | style::hidden},
        {ControlKind::icon, 101, "cardicon", Rect::of(9, 6, 18, 17), style::hidden},
        {ControlKind::static_text, 102, "Play List:", Rect::of(34, 15, 221, 8), style::hidden},
        {ControlKind::button, 311, "Start", Rect::of(92, 7, 31, 11), style::hidden},
        {ControlKind::list_box, 351, "", Rect::of(-31, -35, 64, 19), 0},
        {ControlKind::edit, 103, "", Rect::of(44, -33, 164, 12), 0},
    };
    return t;
}

// Walks the tree depth first. A popup gives the identifiers of its entries and not its own, and
// separators give none, so the File and Options menus below come out as 106, 107, 951, 914.
std::vector<int> ids(const std::vector<MenuEntry>& entries)
{
    std::vector<int> out;
    for (const auto& e : entries) {
        if (e.is_popup())
            for (int id : ids(e.popup)) out.push_back(id);
        else if (!e.separator)
            out.push_back(e.id);
    }
    return out;
}

TEST(QtPlatform, MainWindowShowsItsMenuSystemMenuAndControls)
{
    Surface icon(32, 32, 0x000080);
    fill_rect(icon, Rect{8, 8, 24, 24}, 0xFFFF00);
    register_icon("CARDICON", icon);
    const Menu menu = load_menu(MenuTemplate{"CARDMENU", {
        MenuEntry::sub("&File", {MenuEntry::item("&New", 106), MenuEntry::item("&Open...", 107), MenuEntry::line(),
                                 MenuEntry::item("E&xit", 951)}),
        MenuEntry::sub("&Options", {MenuEntry::item("&Thumbnails", 914)}),
    }});
    const Window d = create_dialog(card_dialog(), [&](Window w, const Message& message) -> Result {
        if (as<event::Init>(message)) {
            append_system_menu(w, MenuEntry::line());
            append_system_menu(w, MenuEntry::item("Print", 444));
            set_class_icon("cardicon");
            append_system_menu(w, MenuEntry::item("View/Compose Cards...", 9001));
            set_menu(w, menu);
            // Checked after the menu is attached, so the bar has to follow a change made to a menu
            // it already shows.
            check_menu_item(menu, 914, true);
            // These three start hidden by their template. The button 311 is left out on purpose,
            // to be missing from the visible controls later.
            for (int id : {100, 101, 102}) show_window(dialog_item(w, id), Show::normal);
            return TRUE;
        }
        // The height goes back to the platform through the message itself; the return value does
        // not carry it.
        if (const auto* mi = as<event::MeasureItem>(message)) mi->item.height = 18;
        if (const auto* draw = as<event::DrawItem>(message)) {
            const DrawItem* di = &draw->item;
            fill_rect(*di->surface, di->rect, (di->state & item_state::selected) ? 0x000080 : 0xFFFFFF);
            Font f;
            f.family = FontFamily::swiss;
            f.height = 15;
            // Rows are drawn from their index, so the "x" each was added with never appears.
            draw_text(*di->surface, f, 4, 1, "line " + std::to_string(di->item), 0);
        }
        return 0;
    });
    ASSERT_TRUE(d);
    for (int i = 0; i < 5; ++i) list_add(dialog_item(d, 100), "x");
    list_select(dialog_item(d, 100), 2);

    const QtWindowReport r = inspect_qt_window(d);
    ASSERT_TRUE(r.exists);
    EXPECT_TRUE(r.shown);
    EXPECT_EQ(r.title, "Vorlin");
    // An ASSERT, since the lines below index both entries.
    ASSERT_EQ(r.menu_bar.size(), 2u);
    EXPECT_EQ(r.menu_bar[0].text, "&File");
    EXPECT_EQ(ids(r.menu_bar), (std::vector<int>{106, 107, 951, 914}));
    EXPECT_TRUE(r.menu_bar[1].popup[0].checked);
    std::vector<std::string> sys;
    // Separators are kept as "-" here because ids drops them, and their place in the system menu
    // matters too.
    for (const auto& e : r.system_menu) sys.push_back(e.separator ? "-" : e.text);
    EXPECT_EQ(sys, (std::vector<std::string>{"&Close", "-", "Print", "View/Compose Cards..."}));
    EXPECT_EQ(ids(r.system_menu), (std::vector<int>{0xF060, 444, 9001}));
    // 351 and 103 lie off the client area but are not hidden; 311 is hidden.
    EXPECT_EQ(r.visible_controls, (std::vector<int>{100, 101, 102, 103, 351}));

    // The client area starts below the menu bar in the window Qt draws.
    const Surface whole = grab_qt_window(d);
    // The grab covers the menu bar as well as the client area, so it must be the taller of the
    // two.
    EXPECT_GT(whole.height(), client_rect(d).height());
    ::mkdir(shots.c_str(), 0755);
    EXPECT_TRUE(write_png(whole, shots + "/main-window.png"));
    EXPECT_TRUE(file_exists(shots + "/main-window.png"));

    // Taking the menu away: the bar goes, and so does its height from the window.
    set_menu(d, Menu{});
    EXPECT_TRUE(inspect_qt_window(d).menu_bar.empty());
    destroy_window(d);
    destroy_menu(menu);
    // Asking about a destroyed window is allowed and reports that it does not exist.
    EXPECT_FALSE(inspect_qt_window(d).exists);
}

TEST(QtPlatform, SceneHasTheSamePixelsAsOnTheHeadlessPlatform)
{
    const Surface qt = show_scene(true);
    ASSERT_EQ(qt.width(), scene_width);
    ASSERT_EQ(qt.height(), scene_height);
    ::mkdir(shots.c_str(), 0755);
    write_png(qt, shots + "/scene-qt.png");

    const std::string file = shots + "/scene-headless.png";
    // A picture left by an earlier run must not pass for the child's work.
    std::remove(file.c_str());
    // The quotes keep a path with spaces together as one shell word.
    const std::string command = "'" + program_path() + "' --headless-scene '" + file + "'";
    // The child exits with 0 only when its picture was written, so the file can be read next.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto headless = read_png(file);
    ASSERT_TRUE(headless);
    EXPECT_EQ(*headless, qt);

    // And both are the scene drawn straight onto a surface.
    Surface direct(scene_width, scene_height);
    draw_scene(direct);
    EXPECT_EQ(direct, qt);
    // The sprite really is keyed, zoomed and mirrored: the arrow's tip is on the left.
    EXPECT_EQ(direct.at(12, 38), 0xFF0000u);
    EXPECT_EQ(direct.at(10 + 47, 38), 0xFFFF00u);
    // In row 20 the middle component is 64 + 20 = 84.
    EXPECT_EQ(direct.at(11, 20), rgb(0, 64 + 20, 128));
}

TEST(QtPlatform, RectanglesStayAsSetOnceTheWindowIsShown)
{
    int sizes = 0;
    const Window d = create_dialog(card_dialog(), [&](Window, const Message& message) -> Result {
        const unsigned m = message_id(message);
        // Adds 1 for a size message and 0 for any other.
        sizes += m == msg::size;
        return 0;
    });
    const Menu menu = load_menu(MenuTemplate{"M", {MenuEntry::sub("&File", {MenuEntry::item("E&xit", 951)})}});
    set_menu(d, menu);
    move_window(d, Rect{40, 10, 507, 460}, true);
    pump_messages();
    // Attaching the menu and moving the window may send size messages of their own. Counting
    // starts after those, so only unasked-for changes show up below.
    const int before = sizes;
    for (int i = 0; i < 3; ++i) pump_messages();
    // Read back as set: what the exit sequence saves is what start-up restores.
    EXPECT_EQ(window_rect(d), (Rect{40, 10, 507, 460}));
    // 507 - 40 = 467, the full outer width: on this platform the frame takes nothing at the sides.
    EXPECT_EQ(client_rect(d).width(), 467);
    EXPECT_LT(client_rect(d).height(), 450);   // the menu bar takes its share
    EXPECT_EQ(sizes, before);                  // and nothing moved on its own
    // 460 - 10 = 450 rows, with the menu bar among them.
    EXPECT_EQ(grab_qt_window(d).height(), 450);
    destroy_window(d);
    destroy_menu(menu);
}

TEST(QtPlatform, MenuClicksAndClosingReachTheDialog)
{
    std::vector<std::pair<unsigned, WParam>> got;
    Menu menu = load_menu(MenuTemplate{"M", {MenuEntry::sub("&View", {MenuEntry::item("&Sound", 407)})}});
    const Window d = create_dialog(card_dialog(), [&](Window w, const Message& message) -> Result {
        const auto [m, wp, lp] = numbers_of(message);
        (void)lp;
        if (m == msg::init_dialog) {
            set_menu(w, menu);
            append_system_menu(w, MenuEntry::item("Print", 444));
        }
        if (m == msg::command || m == msg::sys_command) got.emplace_back(m, wp);
        // The procedure flips the mark itself. The first click therefore sets it and the second
        // clears it, and the bar must show that state and not a toggle of its own.
        if (m == msg::command && wp == 407) check_menu_item(menu, 407, !is_menu_item_checked(menu, 407));
        return m == msg::sys_command && wp == syscmd::close;   // handled: stays open
    });
    ASSERT_TRUE(qt_trigger_menu(d, 407));
    EXPECT_TRUE(is_menu_item_checked(menu, 407));
    pump_messages();
    EXPECT_TRUE(inspect_qt_window(d).menu_bar[0].popup[0].checked);
    ASSERT_TRUE(qt_trigger_menu(d, 407));
    pump_messages();
    EXPECT_FALSE(is_menu_item_checked(menu, 407));
    EXPECT_FALSE(inspect_qt_window(d).menu_bar[0].popup[0].checked);   // Qt shows what the dialog decided
    ASSERT_TRUE(qt_trigger_menu(d, 444, true));
    // An identifier found in no menu is refused, and got must hold no trace of it.
    EXPECT_FALSE(qt_trigger_menu(d, 999));
    ASSERT_TRUE(qt_close(d));
    EXPECT_TRUE(is_window(d));
    EXPECT_EQ(got, (std::vector<std::pair<unsigned, WParam>>{
                       {msg::command, 407}, {msg::command, 407}, {msg::sys_command, 444}, {msg::sys_command, syscmd::close}}));
    destroy_window(d);
    destroy_menu(menu);
}

TEST(QtPlatform, TimersFireOnTheEventLoop)
{
    int ticks = 0;
    const Window d = create_dialog(scene_dialog(), [&](Window w, const Message& message) -> Result {
        const auto [m, wp, lp] = numbers_of(message);
        (void)lp;
        if (m == msg::timer && wp == 99) {
            // The timer would go on firing every 10 ms; stopping it in its first message is what
            // keeps ticks at 1.
            kill_timer(w, 99);
            ++ticks;
        }
        return 0;
    });
    set_timer(d, 99, 10);
    // Returns as soon as a tick is counted; 5000 is only the limit for a timer that never fires.
    EXPECT_TRUE(run_until(d, [&] { return ticks > 0; }, 5000));
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer_armed(d, 99));
    destroy_window(d);
}

TEST(QtPlatform, RunUntilReturnsAtItsLimitWhenTheWaitIsInVain)
{
    const Window d = create_dialog(scene_dialog(), [](Window, const Message&) -> Result { return 0; });
    const std::uint64_t t0 = milliseconds_now();
    EXPECT_FALSE(run_until(d, [] { return false; }, 300));
    const std::uint64_t waited = milliseconds_now() - t0;
    // Real time passes here, so the bounds are loose: 10 ms under the 300 asked for, and far above
    // it for a busy machine.
    EXPECT_GE(waited, 290u);
    EXPECT_LT(waited, 3000u);
    destroy_window(d);
}

TEST(QtPlatform, TheWidgetsGiveTheSameMessagesAsTheHeadlessPlatform)
{
    // The script knows no platform. These four functions do its clicking and typing, and the
    // headless test runs the same script with functions of its own.
    UserActions act;
    act.select = qt_select_list_item;
    act.double_click = qt_double_click_list_item;
    act.press = qt_click_button;
    act.type = qt_type_into;
    EXPECT_EQ(run_user_script(act), user_script_outcome);
}

} // namespace

int main(int argc, char** argv)
{
    // Decided before anything of Qt is started, so the child draws on the headless platform alone.
    if (argc == 3 && std::string(argv[1]) == "--headless-scene") {
        start_headless();
        return write_png(show_scene(false), argv[2]) ? 0 : 1;
    }
    // Qt wants a private runtime directory.
    const std::string runtime = shots + "-runtime";
    ::mkdir(runtime.c_str(), 0700);
    ::chmod(runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt reads its environment while starting, so the variables are set first. The runtime
    // directory is forced, but a display platform already chosen outside is kept.
    if (!start_qt(argc, argv)) {
        std::fprintf(stderr, "Qt could not start\n");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The result is held back so that Qt can be stopped before the process ends.
    stop_qt();
    return result;
}
