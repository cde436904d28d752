// Pictures of the real window for the User's Guide, taken on the Qt
// platform (offscreen): the composer as it opens, the welcome card
// playing in the player window, Personalize on the birthday cake, and a
// card of frames in the Vazere Zidirire. The build runs this program to put the
// pictures beside the guide; the test run runs it again into a folder of
// its own.
//
//   docs_gui_test OUTPUT-DIR WELCOME-CARD

#include "shell/composer_side.h"
#include "shell/main_window.h"
#include "shell/startup.h"

#include "composer/composer_state.h"
#include "composer/main_list.h"
#include "player/player.h"
#include "resources/identifiers.h"
#include "resources/wizard_dialogs.h"
#include "resources/card_icon.h"
#include "resources/main_window.h"

#include "platform/file_dialog.h"
#include "platform/paint.h"
#include "platform/png.h"
#include "platform/profile.h"
#include "platform/qt_platform.h"
#include "platform/timer.h"
#include "platform/window.h"

#include "composer_window.h"
#include "qt_test_main.h"

#include "notice_watch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

std::filesystem::path output_dir;
std::filesystem::path welcome_card;

// Writes the whole window, frame, caption and menu bar included.
void save_window(platform::Window w, const std::string& name)
{
    const platform::Surface whole = platform::grab_qt_window(w);
    ASSERT_FALSE(whole.empty());
    ASSERT_TRUE(platform::write_png(whole, (output_dir / name).string()));
}

// The colours of a picture, up to `enough` of them.
std::size_t colours(const platform::Surface& s, std::size_t enough)
{
    std::set<std::uint32_t> seen;
    for (int y = 0; y < s.height() && seen.size() < enough; ++y)
        for (int x = 0; x < s.width() && seen.size() < enough; ++x) seen.insert(s.at(x, y));
    return seen.size();
}

TEST(GuideScreenshots, TheComposerWindowAsItOpens)
{
    const platform::Window w = test_support::open_composer_window({40, 10, 507, 400});
    ASSERT_TRUE(w);
    ASSERT_TRUE(shell::window_state().mode.edit_mode);
    ASSERT_EQ(platform::inspect_qt_window(w).menu_bar.size(), 6u);

    save_window(w, "mirawen-composer.png");
    EXPECT_TRUE(shell::exit_sequence());
}

TEST(GuideScreenshots, TheWelcomeCardPlaying)
{
    ASSERT_TRUE(std::filesystem::is_regular_file(welcome_card)) << welcome_card;
    shell::window_state() = shell::WindowState{};
    int paints = 0;
    shell::window_state().after_stage_paint = [&] { ++paints; };

    ASSERT_TRUE(shell::start_up(welcome_card.string()));
    resources::register_card_icon();
    const platform::Window w = platform::create_dialog(resources::carddlg(), shell::MAINDLGPROC);
    ASSERT_TRUE(w);
    // The first page with its greeting drawn and the star on its way.
    ASSERT_TRUE(platform::run_until(w, [&] { return paints >= 8; }, 20000)) << paints << " paints";
    ASSERT_FALSE(shell::window_state().mode.edit_mode);

    const platform::Rect client = platform::client_rect(w);
    EXPECT_EQ(client.width(), 320);
    EXPECT_EQ(client.height(), 240);
    const platform::Surface stage = platform::capture_client(w);
    EXPECT_GT(colours(stage, 16), 8u) << "the stage shows too little of the card";
    EXPECT_EQ(platform::inspect_qt_window(w).title, "Welcome to Vorlin");
    save_window(w, "mirawen-player.png");

    const test_support::NoticeWatch watch;
    ASSERT_TRUE(platform::qt_close(w));
    shell::window_state().after_stage_paint = nullptr;
}

TEST(GuideScreenshots, TheVazereZidirireOnAFrame)
{
    // A card of two frames on the birthday card's sky, a bird flying
    // across it in two poses; written beside the run's settings.
    namespace fs = std::filesystem;
    const fs::path birthday = welcome_card.parent_path().parent_path() / "BIRTHDAY";
    const fs::path dir = fs::path(VORLIN_GUIDE_ENV) / "frames";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* name : {"SKY.BMP", "BIRD1.BMP", "BIRD2.BMP", "BALLOON.BMP"})
        fs::copy_file(birthday / name, dir / name);
    {
        std::ofstream card(dir / "FLIGHT.MRW", std::ios::binary);
        card << "\r\n>actor BIRD\r\n#BIRD\r\n>pause 99\r\nBIRD1.BMP\r\nBIRD2.BMP\r\n>repeat 9999\r\n>end BIRD\r\n"
                "\r\n>actor BALLOON\r\n#BALLOON\r\n>pause 99\r\nBALLOON.BMP\r\n>repeat 9999\r\n>end BALLOON\r\n"
                "\r\n>visual\r\n"
                "SKY.BMP\r\n>start 1 BIRD at 40 60 0 0\r\n>start 2 BALLOON at 250 150 0 0\r\n>delay 2\r\n"
                "SKY.BMP\r\n>move 1 120 50 0 0 100 next\r\n>move 2 250 110 0 0 100\r\n>delay 2\r\n\r\n";
    }
    const fs::path before = fs::current_path();
    fs::current_path(dir);

    shell::window_state() = shell::WindowState{};
    platform::use_qt_file_dialog();
    const platform::Window w = test_support::open_composer_window({40, 10, 507, 400});
    ASSERT_TRUE(w);
    platform::qt_answer_file_dialog((dir / "FLIGHT.MRW").string());
    ASSERT_TRUE(platform::qt_trigger_menu(w, resources::cmd::open_playlist));
    ASSERT_TRUE(shell::window_state().mode.visual_mode);
    // The opened card's first frame is shown again with its sounds a moment later.
    platform::run_until(w, [] { return false; }, 400);
    save_window(w, "mirawen-frame-editor-1.png");
    ASSERT_TRUE(platform::qt_trigger_menu(w, resources::cmd::next_frame));

    const platform::QtWindowReport r = platform::inspect_qt_window(w);
    EXPECT_EQ(r.client, (platform::Size{320, 240}));
    std::vector<std::string> bar;
    for (const auto& e : r.menu_bar) bar.push_back(e.text);
    EXPECT_EQ(bar, (std::vector<std::string>{"File", "Edit", "&<<", "2", ">&>", "2sec", "Help"}));
    EXPECT_GT(colours(platform::capture_client(w), 16), 3u) << "the stage shows too little of the frame";
    save_window(w, "mirawen-frame-editor-2.png");

    // The bird grabbed by its centre mark and dragged on: the picture is
    // taken with the button still held, the marks and the outline showing.
    const player::Actor& bird = shell::current_player().actors.slot[1];
    const platform::Point centre{(bird.left + bird.right) / 2, (bird.top + bird.bottom) / 2};
    ASSERT_TRUE(platform::qt_mouse(w, platform::msg::left_button_down, centre));
    ASSERT_TRUE(platform::qt_mouse(w, platform::msg::mouse_move, {centre.x + 30, centre.y + 20}));
    ASSERT_TRUE(platform::run_until(
        w, [&] { return platform::capture_client(w).at(centre.x + 30, centre.y + 10) == platform::rgb(0, 0, 0); }, 5000))
        << "the dragged bird's centre cross never showed";
    save_window(w, "mirawen-frame-editor-drag.png");
    ASSERT_TRUE(platform::qt_mouse(w, platform::msg::left_button_up, {centre.x + 30, centre.y + 20}));
    EXPECT_EQ(composer::line_text(shell::window_composer(), 22),
              ">move 1 " + std::to_string(bird.x) + " " + std::to_string(bird.y) + " 0 0 0 next");
    platform::qt_answer_message_box(platform::Answer::no);   // the dragged card is not saved

    EXPECT_TRUE(shell::exit_sequence());
    // Exit kept this card as the last one; the pictures after this one
    // start from a composer with none.
    platform::write_profile_string("Mirawen", "LastCard", "");
    fs::current_path(before);
    platform::set_file_dialog_handler({});
}

TEST(GuideScreenshots, PersonalizeOnTheBirthdayCake)
{
    const std::filesystem::path cake = welcome_card.parent_path().parent_path() / "BIRTHDAY" / "CAKE.MRW";
    ASSERT_TRUE(std::filesystem::is_regular_file(cake)) << cake;
    shell::window_state() = shell::WindowState{};
    platform::use_qt_file_dialog();
    const platform::Window w = test_support::open_composer_window({40, 10, 507, 400});
    ASSERT_TRUE(w);

    // Opened, the card offers its preview (No), then to personalize it
    // (Yes): the photo's question is pictured, and every item skipped.
    // The modal answers go in the order the dialogs come.
    namespace choice = resources::choice_control;
    const std::size_t answered_before = platform::qt_answered_boxes().size();
    platform::qt_answer_file_dialog(cake.string());
    platform::qt_answer_message_box(platform::Answer::no);
    platform::qt_answer_message_box(platform::Answer::yes);
    bool pictured = false;
    platform::qt_answer_dialog("PERSFILE", [&](platform::Window d) {
        save_window(d, "mirawen-personalize.png");
        pictured = true;
        platform::qt_click_button(platform::dialog_item(d, choice::last));
    });
    for (int i = 0; i < 3; ++i)
        platform::qt_answer_dialog("PERSTEXT", [](platform::Window d) {
            platform::qt_click_button(platform::dialog_item(d, choice::last));
        });
    platform::qt_answer_message_box(platform::Answer::no);
    ASSERT_TRUE(platform::qt_trigger_menu(w, resources::cmd::open_playlist));
    EXPECT_TRUE(pictured);
    auto boxes = platform::qt_answered_boxes();
    boxes.erase(boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(answered_before));
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Do you wish to preview this card now?");
    EXPECT_EQ(boxes[1].caption, "Personalize");
    EXPECT_EQ(boxes[2].caption, "Personalize");
    EXPECT_EQ(shell::window_composer().custom_index, -1);

    EXPECT_TRUE(shell::exit_sequence());
    platform::set_file_dialog_handler({});
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fputs("usage: docs_gui_test OUTPUT-DIR WELCOME-CARD\n", stderr);
        return 2;
    }
    output_dir = std::filesystem::absolute(argv[1]);
    welcome_card = std::filesystem::absolute(argv[2]);
    std::filesystem::create_directories(output_dir);
    // Settings and scratch folders of the run stay out of the program's
    // folder, where the composer would list them as categories.
    return test_support::run_qt_tests(argc, argv, VORLIN_GUIDE_ENV);
}
