// Start-up: which use the program takes, what it reads, what it tells.

#include "window_fixture.h"

#include <algorithm>

#include "shell/layout.h"
#include "shell/midi_probe.h"

#include "player/player_state.h"
#include "language/variables.h"
#include "player/sound.h"

#include "platform/file.h"
#include "platform/media.h"
#include "platform/menu.h"
#include "platform/paths.h"
#include "platform/timer.h"

namespace {

using shell_test::WindowCases;
using shell_test::WindowTest;
namespace cmd = resources::cmd;
namespace timer = resources::timer;

// Each case shows in the test list by its name.
template <class Case>
    requires requires(const Case& c) { c.name; }
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as the case structs. The constraint keeps it away from types that have no name member.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Follows the whole composer path in one pass: the probe gets the program's own path and reports
// no card, so the remembered "HELLO" becomes "HELLO.MRW" and that playlist is loaded.
TEST_F(WindowTest, EmptyCommandLineWithoutACardOpensTheComposer)
{
    set("LastCard", "HELLO");
    // The hooks below capture these strings by reference and fill them while open() runs, so they
    // must be declared before it and outlive it.
    std::string loaded;
    shell_test::doubles().composer.load_playlist = [&](const std::string& path) { loaded = path; };
    std::string probed;
    // A default-constructed ProbeResult stands for "no card found"; this is what sends start-up to
    // the composer.
    shell_test::doubles().player.probe = [&](const std::string& path) { probed = path; return shell::ProbeResult{}; };

    ASSERT_TRUE(open(""));
    const auto& p = shell::window_state().mode;
    EXPECT_EQ(probed, platform::program_path());    // its own file was tried first
    EXPECT_TRUE(p.edit_mode);
    EXPECT_TRUE(shell::window_state().composer_shown);
    EXPECT_TRUE(shell::window_state().no_exit_notice);  // the composer never shows the exit notice
    EXPECT_FALSE(shell::window_state().self_start);
    EXPECT_EQ(p.card_path, "HELLO.MRW");
    EXPECT_EQ(loaded, "HELLO.MRW");
    EXPECT_EQ(platform::get_menu(window()), shell::window_state().cardmenu);
    EXPECT_TRUE(composer_controls_visible());
    // Which start timer is armed shows the use chosen: composer_start for the composer, start_play
    // for a card. One without the other proves that the paths are not mixed.
    EXPECT_TRUE(platform::timer_armed(window(), timer::composer_start));
    EXPECT_FALSE(platform::timer_armed(window(), timer::start_play));
    EXPECT_EQ(platform::window_text(window()), "Vorlin");
    EXPECT_TRUE(boxes_->boxes().empty());
}

// One row for each way into the program. The composer and the notice have separate columns because
// they do not go together in every row.
struct StartCase {
    const char* name;
    const char* command_line;
    bool card;             // the probe finds a card
    bool composer;         // the composer opens
    bool no_exit_notice;
};
// The last row is the odd one: with MISSING.VLN the composer opens just as for an empty command
// line, yet no_exit_notice stays false because a file had been named.
const StartCase start_cases[] = {
    {"composer from its own file", "", false, true, true},
    {"self-playing card", "", true, false, false},
    {"card file on the command line", "CARD.VLN", true, false, false},
    {"unreadable file: the composer opens, notice kept", "MISSING.VLN", false, true, false},
};
using StartUse = WindowCases<StartCase>;

TEST_P(StartUse, FollowsTheCommandLineAndTheProbe)
{
    const StartCase& c = GetParam();
    // The card has to be in place before open(), since the probe runs during start-up and its
    // answer picks the path.
    if (c.card) card_with_picture({640, 480});
    ASSERT_TRUE(open(c.command_line));
    const auto& p = shell::window_state().mode;
    EXPECT_EQ(p.edit_mode, c.composer);
    EXPECT_EQ(shell::window_state().composer_shown, c.composer);
    EXPECT_EQ(shell::window_state().no_exit_notice, c.no_exit_notice);
    EXPECT_FALSE(shell::window_state().self_start);
    EXPECT_EQ(platform::timer_armed(window(), timer::composer_start), c.composer);
    // Together with the line above this demands exactly one armed start timer in each row:
    // composer_start when c.composer is true, start_play when it is false.
    EXPECT_EQ(platform::timer_armed(window(), timer::start_play), !c.composer);
    EXPECT_EQ(static_cast<bool>(platform::get_menu(window())), c.composer);
    if (c.card) {
        // With an empty command line the path expected at the probe is the program's own file;
        // otherwise it is the command line as given.
        EXPECT_EQ(probed_, *c.command_line ? std::string(c.command_line) : platform::program_path());
    }
}
INSTANTIATE_TEST_SUITE_P(StartUp, StartUse, ::testing::ValuesIn(start_cases), test_support::CaseName{});

// Checks the two stages of a card's start: the window is placed but has no client area, then the
// one-shot timer resets the player and runs the card.
TEST_F(WindowTest, ACardWaitsCentredAndSizelessThenPlaysAfter10ms)
{
    // Set before open(), because the window's position is worked out from the screen size during
    // start-up.
    headless_->set_screen_size({1024, 768});
    card_with_picture({640, 480});
    int runs = 0;
    // Starting at -1 keeps "the card never ran" apart from "the card ran with no reset before it",
    // which would give 0.
    int resets_before_run = -1;
    int resets = 0;
    shell_test::doubles().player.reset = [&] { ++resets; };
    shell_test::doubles().player.run_card = [&] { ++runs; resets_before_run = resets; };

    ASSERT_TRUE(open("CARD.VLN"));
    const platform::Rect r = platform::window_rect(window());
    // The centring uses the picture's size, not the window's: (1024 - 640) / 2 = 192 across and
    // (768 - 480) / 2 = 144 down.
    EXPECT_EQ(r.left, 192);
    EXPECT_EQ(r.top, 144);
    // A zero client size at this point shows that the position above cannot come from the window's
    // own extent.
    EXPECT_EQ(platform::client_rect(window()).width(), 0);
    EXPECT_EQ(platform::client_rect(window()).height(), 0);
    EXPECT_EQ(runs, 0);

    // The clock is driven by hand, so the delay can be pinned from both sides: nothing has run at
    // 9 ms, and one more millisecond makes it exactly 10.
    headless_->run_for(9);
    EXPECT_EQ(runs, 0);
    headless_->run_for(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(resets_before_run, 2);   // once at start-up, once when play starts
    EXPECT_FALSE(shell::window_state().mode.edit_mode);
    EXPECT_TRUE(composer_controls_hidden());
    EXPECT_FALSE(platform::get_menu(window()));
    EXPECT_FALSE(platform::timer_armed(window(), timer::start_play));   // one-shot
}

struct ComposerStartCase { const char* name; bool visual; };
const ComposerStartCase composer_start_cases[] = {{"list", false}, {"visual", true}};
using ComposerStart = WindowCases<ComposerStartCase>;

// Both rows follow the same route up to the composer_start timer; visual_mode then decides which
// of the two hooks the timer calls.
TEST_P(ComposerStart, ShowsTheThumbnailOrEntersTheVazereZidirire)
{
    const bool visual = GetParam().visual;
    int thumbnails = 0, entered = 0;
    shell_test::doubles().composer.find_thumbnail = [&] { ++thumbnails; };
    shell_test::doubles().composer.enter_visual = [&] { ++entered; };
    // The hook plays the part of a playlist that switches the mode. It runs inside open(), so
    // visual_mode is settled well before the timer reads it.
    shell_test::doubles().composer.load_playlist = [&](const std::string&) { shell::window_state().mode.visual_mode = visual; };
    ASSERT_TRUE(open(""));
    // 199 ms and then 1 ms more bracket the delay at exactly 200 ms.
    headless_->run_for(199);
    // Both counters only grow, so a sum of 0 means that neither hook has run yet.
    EXPECT_EQ(thumbnails + entered, 0);
    headless_->run_for(1);
    EXPECT_EQ(thumbnails, visual ? 0 : 1);
    EXPECT_EQ(entered, visual ? 1 : 0);
    // Only the visual case leaves a follow-up timer armed; the list case needs none after its
    // thumbnail.
    EXPECT_EQ(platform::timer_armed(window(), timer::show_frame_again), visual);
    EXPECT_FALSE(platform::timer_armed(window(), timer::composer_start));
}
INSTANTIATE_TEST_SUITE_P(StartUp, ComposerStart, ::testing::ValuesIn(composer_start_cases), test_support::CaseName{});

// last_card is the stored setting and card_path the playlist name that must come out of it.
// with_dir says whether LastDir is stored as well.
struct LastCardCase { const char* name; const char* last_card; bool with_dir; const char* card_path; };
// The extension is added after the cut: the 22 letters A to V are reduced to the first 19, A to S,
// and then get ".MRW". An empty name gives just ".MRW".
const LastCardCase last_card_cases[] = {
    {"nothing remembered: no directory change", "", true, ".MRW"},
    {"BIRTHDAY", "BIRTHDAY", true, "BIRTHDAY.MRW"},
    {"19 characters at most", "ABCDEFGHIJKLMNOPQRSTUV", false, "ABCDEFGHIJKLMNOPQRS.MRW"},
};
using LastCardAndDir = WindowCases<LastCardCase>;

TEST_P(LastCardAndDir, ChooseThePlaylistAndTheDirectory)
{
    const LastCardCase& c = GetParam();
    // Taken before open(), which may change the current directory; the rows that must stay put are
    // compared with it.
    const std::string start_dir = platform::current_dir();
    const std::string other = (env_->dir() / "cards").string();
    // The directory has to exist, or start-up could not change into it and the BIRTHDAY row would
    // fail.
    std::filesystem::create_directories(other);
    set("LastCard", c.last_card);
    if (c.with_dir) set("LastDir", other);
    ASSERT_TRUE(open(""));
    EXPECT_EQ(shell::window_state().mode.card_path, c.card_path);
    // LastDir counts only together with a remembered card. The first row stores a directory but an
    // empty name, so the program must stay in start_dir.
    const bool moves = c.with_dir && *c.last_card;
    EXPECT_EQ(platform::current_dir(), moves ? other : start_dir);
    EXPECT_EQ(shell::window_state().mode.working_dir, moves ? other : start_dir);
}
INSTANTIATE_TEST_SUITE_P(StartUp, LastCardAndDir, ::testing::ValuesIn(last_card_cases), test_support::CaseName{});

// A null setting is left unstored, which is a different case from a stored "0" even though both
// must give the same check marks.
struct MenuCheckCase {
    const char* name;
    const char* no_sound;
    const char* no_thumbs;
    bool sounds_checked;
    bool thumbs_checked;
};
// The settings say "No" while the menu items say "play" and "show", so the sense is reversed: 0
// checks the item and 8 clears it. The mixed rows would catch the two settings being swapped.
const MenuCheckCase menu_check_cases[] = {
    {"defaults 0", nullptr, nullptr, true, true},
    {"sound 0, thumbnails 0", "0", "0", true, true},
    {"sound 8, thumbnails 0", "8", "0", false, true},
    {"sound 0, thumbnails 8", "0", "8", true, false},
    {"sound 8, thumbnails 8", "8", "8", false, false},
};
using SoundAndThumbnailSettings = WindowCases<MenuCheckCase>;

TEST_P(SoundAndThumbnailSettings, CheckTheirMenuItems)
{
    const MenuCheckCase& c = GetParam();
    if (c.no_sound) set("NoSound", c.no_sound);
    if (c.no_thumbs) set("NoThumbs", c.no_thumbs);
    ASSERT_TRUE(open(""));
    // The composer displays cardmenu, but the sound item is looked up in vmenu, so start-up must
    // set marks in both menus whichever one is attached.
    const auto& w = shell::window_state();
    EXPECT_EQ(platform::is_menu_item_checked(w.vmenu, cmd::play_sounds), c.sounds_checked);
    EXPECT_EQ(platform::is_menu_item_checked(w.cardmenu, cmd::show_thumbnails), c.thumbs_checked);
    // The items sit in VMENU's seventh and CARDMENU's sixth popup.
    EXPECT_EQ(platform::is_menu_item_checked(platform::sub_menu(w.vmenu, 6), cmd::play_sounds), c.sounds_checked);
    EXPECT_EQ(platform::is_menu_item_checked(platform::sub_menu(w.cardmenu, 5), cmd::show_thumbnails),
              c.thumbs_checked);
}
INSTANTIATE_TEST_SUITE_P(StartUp, SoundAndThumbnailSettings, ::testing::ValuesIn(menu_check_cases),
                         test_support::CaseName{});

struct StoredRectangleCase { const char* name; platform::Rect stored; bool applied; };
// The height is bottom minus top, and the limit is strict: 131 - 30 = 101 is applied, 130 - 30 =
// 100 is not. The last row gives 20 - 30 = -10 and is refused by the same comparison.
const StoredRectangleCase stored_rectangle_cases[] = {
    {"450 high", {40, 10, 507, 460}, true},
    {"101 high", {60, 30, 560, 131}, true},
    {"100 high", {60, 30, 560, 130}, false},
    {"upside down", {60, 30, 560, 20}, false},
};
using StoredRectangle = WindowCases<StoredRectangleCase>;

TEST_P(StoredRectangle, IsAppliedOnlyWhenMoreThan100High)
{
    const StoredRectangleCase& c = GetParam();
    set("w_left", std::to_string(c.stored.left));
    set("w_top", std::to_string(c.stored.top));
    set("w_right", std::to_string(c.stored.right));
    set("w_bottom", std::to_string(c.stored.bottom));
    ASSERT_TRUE(open(""));
    // For the refused rows this asks for a difference: the window must not have the stored
    // rectangle.
    EXPECT_EQ(platform::window_rect(window()) == c.stored, c.applied);
    // Either way the list fills the client area from the start.
    const platform::Rect client = platform::client_rect(window());
    const platform::Rect list = platform::window_rect(item(100));
    // window_rect() answers in screen coordinates while main_list_rect() works in client
    // coordinates, so the list's corner is converted before the two are compared.
    const platform::Point at = platform::screen_to_client(window(), {list.left, list.top});
    EXPECT_EQ(platform::Rect::of(at.x, at.y, list.width(), list.height()),
              shell::main_list_rect({client.width(), client.height()},
                                    platform::dialog_base_units(window()).height));
    if (!c.applied) {
        EXPECT_GT(platform::window_rect(window()).height(), 100);   // the template's own size
    }
}
INSTANTIATE_TEST_SUITE_P(StartUp, StoredRectangle, ::testing::ValuesIn(stored_rectangle_cases),
                         test_support::CaseName{});

// A rectangle edited by hand (or by a hostile settings file) is held to the
// screen (the headless screen is 1024 x 768): a window of 100 000 000
// pixels would ask for more memory than there is.
TEST_F(WindowTest, AStoredRectangleIsHeldToTheScreen)
{
    struct Case { platform::Rect stored; platform::Rect applied; };
    // The size is cut to the screen first, then the window is shifted. {900, 700, 1400, 1000} is
    // 500 x 300 and fits, so it moves to 1024 - 500 = 524 and 768 - 300 = 468. The third row is 4
    // 000 000 000 wide, more than a 32-bit int holds, so the width cannot be a plain int
    // subtraction.
    const Case cases[] = {
        {{40, 10, 40000, 40000}, {0, 0, 1024, 768}},
        {{0, 0, 100000000, 100000000}, {0, 0, 1024, 768}},
        {{-2000000000, 10, 2000000000, 500}, {0, 10, 1024, 500}},
        {{900, 700, 1400, 1000}, {524, 468, 1024, 768}},     // moved back onto the screen
        {{-300, -50, 200, 400}, {0, 0, 500, 450}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>{c.stored.left, c.stored.top, c.stored.right, c.stored.bottom}));
        // GoogleTest has already called SetUp() once and will call TearDown() after the body, so
        // each round first closes the previous set-up and then opens a new one. Reversing the two
        // would unbalance the pairs.
        TearDown();
        SetUp();
        set("w_left", std::to_string(c.stored.left));
        set("w_top", std::to_string(c.stored.top));
        set("w_right", std::to_string(c.stored.right));
        set("w_bottom", std::to_string(c.stored.bottom));
        ASSERT_TRUE(open(""));
        EXPECT_EQ(platform::window_rect(window()), c.applied);
    }
}

// Nothing of this program writes "~mrw.pak" in the current folder, so a
// file of that name there is the user's and stays. (The frame editor reads
// LastHold itself, cut to 18 characters: tests/workshop.)
TEST_F(WindowTest, StartUpLeavesTheCurrentFolderAlone)
{
    // The relative name puts the file in the current folder, and it must be there before
    // start_up() for the check to mean anything.
    ASSERT_TRUE(platform::write_whole_file("~mrw.pak", "left over"));
    ASSERT_TRUE(shell::start_up("X.VLN"));
    EXPECT_EQ(platform::read_whole_file("~mrw.pak"), "left over");
    EXPECT_EQ(shell::window_state().mode.card_path, "X.VLN");
}

// `vorlin hello.txt`: a file the user named that holds no card is said so
// before the composer opens; a card, a missing file (the player says that
// itself) and the program's own file without a card are not.
TEST_F(WindowTest, AFileNamedThatHoldsNoCardIsSaidSoBeforeTheComposerOpens)
{
    // The text starts with a colon because the box line is the path as the user gave it followed
    // directly by this message.
    const std::string no_card =
        ": Above file holds no card: it is not a GIF or BMP picture, a packed card or a program carrying one.";
    struct Case { std::string name; bool said; };
    for (const Case& c : {Case{"hello.txt", true}, Case{"PROGRAM", true}, Case{"CARD.VLN", false},
                          Case{"nosuch.vln", false}, Case{"", false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const std::string dir = env_->dir().string();
        ASSERT_TRUE(platform::write_whole_file(dir + "/hello.txt", "hello\n"));
        // The literal is split after \x7f because E is a hex digit and would be drawn into the
        // escape. The explicit length of 7 covers the ELF mark and three more bytes; 100 zero
        // bytes follow, so the file looks like a program but carries no card.
        ASSERT_TRUE(platform::write_whole_file(dir + "/PROGRAM",
                                               std::string("\x7f" "ELF\x02\x01\x01", 7) + std::string(100, '\0')));
        // The GIF signature alone is enough to keep the message away, although the probe still
        // finds no card and the composer opens.
        ASSERT_TRUE(platform::write_whole_file(dir + "/CARD.VLN", "GIF89a"));
        // An empty name must stay an empty command line; joined to dir it would name the directory
        // instead.
        const std::string command_line = c.name.empty() ? "" : dir + "/" + c.name;
        ASSERT_TRUE(open(command_line));   // the default probe finds no card
        EXPECT_EQ(boxes_->lines(), c.said ? std::vector<std::string>{command_line + no_card} : std::vector<std::string>{});
        EXPECT_TRUE(shell::window_state().mode.edit_mode);
    }
}

// The probe opens the audio device and loads the soundfont, so start-up
// only sets the question; the first need asks it once and keeps the answer.
TEST_F(WindowTest, StartUpLeavesTheMidiProbeToItsFirstUseWithTheSameAnswer)
{
    struct Case { const char* reply; bool unavailable; };
    for (const Case c : {Case{"FALSE", true}, Case{"False", true}, Case{"", false}, Case{"true", false}}) {
        SCOPED_TRACE(c.reply);
        // A fresh recorder for each reply lets the count of probes start from 0 again.
        platform::MediaRecorder media;
        media.answer("capability sequencer can play", platform::MediaReply{0, c.reply});
        const auto probes = [&media] {
            return std::count(media.commands().begin(), media.commands().end(), "capability sequencer can play");
        };
        // start_up() runs again in each round without a new fixture, so it must also forget the
        // previous answer. If it did not, the count below would stay at 0 instead of reaching 1.
        ASSERT_TRUE(shell::start_up(""));
        EXPECT_EQ(probes(), 0);
        EXPECT_EQ(player::midi_unavailable(shell::current_player()), c.unavailable);
        // The second call must return the kept answer; the count after it would be 2 if the device
        // were asked again.
        EXPECT_EQ(player::midi_unavailable(shell::current_player()), c.unavailable);
        EXPECT_EQ(probes(), 1);
    }
}

// What a card left in the tables is gone when the next play starts.
TEST_F(WindowTest, PlayStartResetsTheProgramTables)
{
    card_with_picture({320, 200});
    ASSERT_TRUE(open("CARD.VLN"));
    // These entries are made after open(), so the reset done at start-up cannot have removed them.
    // Only the one at the start of play, 10 ms later, can.
    shell::current_player().variables.set("LEFT", 1);
    shell::current_player().state.files.add(40, "WAV");
    headless_->run_for(10);
    EXPECT_EQ(shell::current_player().variables.count(), 0u);
    EXPECT_EQ(shell::current_player().state.files.count(), 0);
}

TEST_F(WindowTest, OutOfMemoryShowsInsufficientMemoryAndEnds)
{
    int resets = 0;
    shell_test::doubles().player.reset = [&] { ++resets; };
    // The second argument is the memory check. When it returns false, start_up() must give up
    // after one message box and before the player is reset.
    EXPECT_FALSE(shell::start_up("", [] { return false; }));
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Insufficient Memory");
    EXPECT_EQ(boxes_->boxes()[0].caption, "");
    EXPECT_EQ(boxes_->boxes()[0].style, platform::box::ok);
    EXPECT_EQ(resets, 0);

    // The number of dialogs so far is the baseline, so the check below does not depend on what the
    // fixture has opened.
    const auto asked = headless_->dialogs_asked().size();
    // Running out of memory still ends the program with exit code 0; the user learns of it from
    // the box alone.
    EXPECT_EQ(shell::program_entry("", [] { return false; }), 0);
    EXPECT_EQ(headless_->dialogs_asked().size(), asked);   // no window was opened
}

TEST(MidiProbe, FirstLetterFInEitherCaseMeansUnavailable)
{
    struct Case { const char* reply; bool unavailable; };
    // Only the very first character is looked at. " false" begins with a space and so counts as
    // available, and so does an empty reply.
    const Case cases[] = {
        {"false", true}, {"False", true}, {"FALSE", true}, {"f", true},
        {"true", false}, {"", false}, {"TRUE", false}, {" false", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        platform::MediaRecorder media;
        // The recorder is given just the beginning of the command here; the full wording is
        // checked separately below.
        media.answer("capability sequencer", platform::MediaReply{0, c.reply});
        EXPECT_EQ(shell::probe_midi_unavailable(), c.unavailable);
        // Has to be an ASSERT, since the next line indexes the list. It also shows that one call
        // to the probe sends one command.
        ASSERT_EQ(media.commands().size(), 1u);
        EXPECT_EQ(media.commands()[0], "capability sequencer can play");
    }
}

TEST(MidiProbe, AnErrorWithAnEmptyReplyLeavesMidiAvailable)
{
    platform::MediaRecorder media;
    // The error code alone does not make MIDI unavailable: the decision rests on the reply text,
    // and an empty one has no leading F.
    media.answer("capability", platform::MediaReply{platform::media_error::no_device, ""});
    EXPECT_FALSE(shell::probe_midi_unavailable());
}

} // namespace
