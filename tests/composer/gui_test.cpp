// The browser on the Qt window (offscreen), driven with real mouse events:
// Browse > Samples lists the categories beside the program with their
// thumbnails framed in the film strip, a double click opens a category and
// a second one plays a card on the stage. Screenshots are kept under the
// test's build folder.

#include "shell/composer_side.h"
#include "shell/main_window.h"
#include "shell/startup.h"

#include "composer/composer_state.h"
#include "composer/main_list.h"
#include "resources/card_icon.h"
#include "resources/identifiers.h"
#include "resources/main_window.h"

#include "platform/file_dialog.h"
#include "platform/list_box.h"
#include "platform/paint.h"
#include "platform/paths.h"
#include "platform/png.h"
#include "platform/qt_platform.h"
#include "platform/window.h"

#include "picture_files.h"
#include "qt_test_main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
namespace cmd = resources::cmd;
using Lines = std::vector<std::string>;
using picture_files::Rgb;

void write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Whether `shot` holds a size x size square of `colour` with the black
// frame of a thumbnail one pixel outside its top-left corner.
bool has_framed_square(const platform::Surface& shot, platform::Colour colour, int size)
{
    for (int y = 1; y + size <= shot.height(); ++y)
        for (int x = 1; x + size <= shot.width(); ++x) {
            if (shot.at(x, y) != colour || shot.at(x - 1, y - 1) != 0) continue;
            bool whole = true;
            for (int j = 0; j < size && whole; ++j)
                for (int i = 0; i < size && whole; ++i) whole = shot.at(x + i, y + j) == colour;
            if (whole) return true;
        }
    return false;
}

int index_of(const std::string& line)
{
    const Lines lines = composer::all_lines(shell::window_composer());
    const auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

void save(const platform::Surface& shot, const std::string& name)
{
    const fs::path png = fs::path(VORLIN_GUI_OUTPUT) / name;
    ASSERT_TRUE(platform::write_png(shot, png.string()));
    std::fputs(("screenshot: " + png.string() + "\n").c_str(), stdout);
}

TEST(BrowserGui, SamplesShowsTheCategoriesThumbnailsAndDoubleClicksOpenAndPlay)
{
    // The categories beside the program, as the build lays the samples out.
    const fs::path samples = platform::program_dir();
    write(samples / "XMAS" / "XMAS.BMP", picture_files::solid_bmp(40, 40, Rgb{255, 0, 0}));
    write(samples / "XMAS" / "STAR.GIF", picture_files::solid_gif(30, 30, Rgb{255, 255, 0}));
    write(samples / "PARTY" / "PARTY.GIF", picture_files::solid_gif(40, 40, Rgb{0, 255, 0}));
    // A picture is a card the player plays.
    write(samples / "PARTY" / "HELLO.VLN", picture_files::solid_gif(120, 80, Rgb{0, 0, 255}));

    shell::window_state() = shell::WindowState{};
    ASSERT_TRUE(shell::start_up(""));
    resources::register_card_icon();
    const platform::Window w = platform::create_dialog(resources::carddlg(), shell::MAINDLGPROC);
    ASSERT_TRUE(w);
    ASSERT_TRUE(platform::run_until(w, [] { return shell::window_state().mode.edit_mode; }, 10000));

    // File > Browse... > Samples from the keyboard, as a user would reach it.
    platform::inspect_qt_window(w);   // the window is up and active before the first key
    for (const char* key : {"Alt+F", "Down", "Right", "Return"}) ASSERT_TRUE(platform::qt_press_keys(w, key)) << key;
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{"[..]", "[PARTY]", "[XMAS]"}));
    const platform::Window list = platform::dialog_item(w, resources::control::main_list);
    EXPECT_EQ(platform::list_item_height(list, 1), 52);
    EXPECT_EQ(platform::list_item_height(list, 2), 52);
    EXPECT_EQ(platform::item_text(w, resources::control::label), "Categories && Samples:  " + samples.string());
    platform::run_until(w, [] { return false; }, 200);   // the list paints
    const platform::Surface listing = platform::grab_qt_window(w);
    ASSERT_FALSE(listing.empty());
    save(listing, "browser-samples.png");
    EXPECT_TRUE(has_framed_square(listing, platform::rgb(255, 0, 0), 40)) << "XMAS's picture in its frame";
    EXPECT_TRUE(has_framed_square(listing, platform::rgb(0, 255, 0), 40)) << "PARTY's picture in its frame";

    // Into the category with a double click, then the card.
    ASSERT_TRUE(platform::qt_select_list_item(list, index_of("[PARTY]")));
    ASSERT_TRUE(platform::qt_double_click_list_item(list));
    EXPECT_EQ(composer::all_lines(shell::window_composer()), (Lines{"[..]", "HELLO.VLN"}));
    EXPECT_EQ(platform::list_selection(list), 0);
    EXPECT_EQ(shell::window_state().mode.working_dir, (samples / "PARTY").string());

    int paints = 0;
    shell::window_state().after_stage_paint = [&] { ++paints; };
    ASSERT_TRUE(platform::qt_select_list_item(list, 1));
    ASSERT_TRUE(platform::qt_double_click_list_item(list));
    ASSERT_TRUE(platform::run_until(w, [&] { return paints > 0; }, 10000)) << "the card never reached the stage";
    EXPECT_FALSE(shell::window_state().mode.edit_mode);
    const platform::Surface stage = platform::capture_client(w);
    // The picture sits at the stage's top-left (a small one in a window kept wide enough to close).
    ASSERT_GE(stage.width(), 120);
    EXPECT_EQ(stage.at(60, 40), platform::rgb(0, 0, 255));
    save(platform::grab_qt_window(w), "browser-card.png");

    shell::window_state().after_stage_paint = nullptr;
    ASSERT_TRUE(platform::qt_close(w));
    EXPECT_TRUE(shell::window_state().mode.edit_mode);

    // The open dialog previews the file it selects: its picture is decoded
    // while the dialog is up, though nothing else shows it.
    platform::use_qt_file_dialog();
    const std::uint64_t decoded = shell::window_composer().thumbnails.decode_count();
    platform::qt_answer_message_box(platform::Answer::ok);   // "Select ANY file in desired directory."
    platform::qt_answer_file_dialog((samples / "XMAS" / "STAR.GIF").string());
    ASSERT_TRUE(platform::qt_trigger_menu(w, cmd::set_working_dir));
    EXPECT_EQ(shell::window_composer().thumbnails.decode_count(), decoded + 1);
    platform::set_file_dialog_handler({});
    EXPECT_TRUE(shell::exit_sequence());
    fs::remove_all(samples / "XMAS");
    fs::remove_all(samples / "PARTY");
}

} // namespace

int main(int argc, char** argv)
{
    return test_support::run_qt_tests(argc, argv, fs::path(VORLIN_GUI_OUTPUT) / "env");
}
