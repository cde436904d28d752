// The installer window headless: painting of the picture and the progress
// bar, the status line, Install and Cancel, and the unattended answers.

#include "install_fixture.h"

#include "installer/bmp_picture.h"
#include "installer/file_copy.h"
#include "installer/unattended.h"

#include "platform/paint.h"

#include "media.h"

#include <cstdint>
#include <vector>

namespace installer_test {
namespace {

// An 8-bit BMP, bottom-up, with a four-colour table; pixel (x, y) has
// colour index (x + y) % 4.
std::string small_bmp(int width, int height)
{
    // Entries are stored blue, green, red, reserved: red, green, blue, yellow.
    std::string palette;
    // Written least significant byte first, 0xFF0000 becomes the bytes 00 00 FF 00, which is red
    // in that order.
    for (std::uint32_t c : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFF00u}) media::put32(palette, c);
    std::string indices;
    // The indices run from the top row down. For 3 by 2 they are 0 1 2, then 1 2 3, so the picture
    // must show blue at (2, 0) and yellow at (2, 1).
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) indices += static_cast<char>((x + y) % 4);
    return media::bmp8(width, height, palette, 4, media::bmp8_rows(width, height, indices));
}

TEST(Picture, EightBitBottomUpAndDamagedFiles)
{
    const std::string file = small_bmp(3, 2);
    const auto pic = installer::decode_bmp(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width(), 3);
    EXPECT_EQ(pic->height(), 2);
    EXPECT_EQ(pic->at(0, 0), platform::rgb(255, 0, 0));
    EXPECT_EQ(pic->at(1, 0), platform::rgb(0, 255, 0));
    EXPECT_EQ(pic->at(2, 0), platform::rgb(0, 0, 255));
    EXPECT_EQ(pic->at(2, 1), platform::rgb(255, 255, 0));
    EXPECT_EQ(pic->at(0, 1), platform::rgb(0, 255, 0));
    // Ten bytes end inside the 14-byte file header. With a 40-byte info header the four colours
    // take bytes 54 to 69, so 60 bytes end inside the colour table. Neither leaves a pixel to
    // show, so there is no picture at all.
    for (std::size_t cut : {std::size_t{10}, std::size_t{60}}) {
        const std::string shorter = file.substr(0, cut);
        EXPECT_FALSE(installer::decode_bmp(std::span(reinterpret_cast<const std::uint8_t*>(shorter.data()),
                                                     shorter.size())))
            << cut;
    }
    // Cut in its last row (the top one, stored last): the rows held are read, the top row stays black.
    const std::string cut_short = file.substr(0, file.size() - 1);
    // A row of three pixels is padded to four bytes, so the byte lost here is only padding. The
    // row still counts as incomplete and is left out whole: (0, 0) is 0, not red.
    const auto partial =
        installer::decode_bmp(std::span(reinterpret_cast<const std::uint8_t*>(cut_short.data()), cut_short.size()));
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->at(0, 0), 0u);
    EXPECT_EQ(partial->at(0, 1), platform::rgb(0, 255, 0));
}

// The verb follows the source name: the trailing underscore of README.TX_ gives "Expanding", a
// plain name gives "Copying". The path shown is the target's.
TEST(CopyStatus, CompressedNamesExpand)
{
    // The target as this system names it: no backslashes after the folder.
    EXPECT_EQ(installer::copy_status("/nowhere/v\\WELCOME\\README.TXT", "README.TX_"),
              "Expanding: /nowhere/v/WELCOME/README.TXT");
    EXPECT_EQ(installer::copy_status("/nowhere/v\\README.TXT", "README.TXT"), "Copying: /nowhere/v/README.TXT");
}

TEST(Unattended, DefaultButtonsButNeverOverwriteNewer)
{
    using platform::Answer;
    struct Case {
        std::string text;
        unsigned style;
        Answer answer;
    };
    // Without a further bit the first button is the answer; 0x100 moves it to the second (no) and
    // 0x200 to the third (ignore). By its style the last case would be yes, but its text about a
    // newer version turns it into no.
    const std::vector<Case> cases = {
        {"Continue", platform::box::ok_cancel | platform::box::icon_question, Answer::ok},
        {"Sure?", platform::box::yes_no, Answer::yes},
        {"Sure?", platform::box::yes_no | 0x100, Answer::no},
        {"Again?", platform::box::abort_retry_ignore | 0x200, Answer::ignore},
        {"Your current version of above file is newer.  Overwrite anyway?",
         platform::box::yes_no | platform::box::icon_question, Answer::no},
    };
    for (const auto& c : cases)
        EXPECT_EQ(installer::unattended_answer({c.text, "x", c.style}), c.answer) << c.text << " " << c.style;
}

using Window = InstallTest;

// Takes a picture of the installer window at every message box.
struct Snapshots {
    explicit Snapshots(const std::unique_ptr<installer::InstallerWindow>& w) : window(w)
    {
        // The picture and status are taken before on_box runs, so a button pressed there cannot
        // change what was recorded for this box. The handler keeps a pointer to this object, which
        // therefore must not be copied or moved while the handler is set.
        platform::set_box_handler([this](const platform::BoxRecord& box) {
            pictures.push_back(platform::capture_client(window->window()));
            status.push_back(platform::item_text(window->window(), installer::control::status));
            on_box(box);
            return platform::Answer::ok;
        });
    }
    // The handler must not outlive the object it points to. What takes its place is the stderr
    // printer, whichever handler was set before.
    ~Snapshots() { platform::set_box_handler(platform::print_box_to_stderr); }
    // A reference to the owner's pointer, read only when a box comes up. A window put into that
    // pointer after construction is therefore the one captured.
    const std::unique_ptr<installer::InstallerWindow>& window;
    std::vector<platform::Surface> pictures;
    std::vector<std::string> status;
    // Does nothing by default, because calling an empty std::function would throw.
    std::function<void(const platform::BoxRecord&)> on_box = [](const platform::BoxRecord&) {};
};

TEST_F(Window, ProgressBarFrameFillAndStatus)
{
    // These 50000 bytes must count as 50 KB, so a kilobyte is 1000 bytes here; dividing by 1024
    // would give 48. The 8 bytes of README.TXT add nothing.
    write_text(disk() / "half.bin", std::string(50000, 'h'));
    write_text(disk() / "README.TXT", "read me\n");
    boxes_.reset();
    Snapshots shots(window_);
    // Each MSG is a checkpoint that yields one picture and one status, so index 0 is after-bar, 1
    // after-repaint, 2 small-copy, 3 half and 4 tkb. A MSG added or moved shifts the indices used
    // below.
    run("BGR 0 128 0\nPOP\n"
        "BAR 100 0 0 255\nMSG a after-bar 0\n"
        "CLR\nMSG a after-repaint 0\n"
        "DIR \"C:\\T\"\nCPY \"README.TXT\" \"README.TXT\"\nMSG a small-copy 0\n"
        "CPY \"half.bin\"\nMSG a half 0\nTKB\nMSG a tkb 0\n");
    ASSERT_EQ(shots.pictures.size(), 5u);

    const platform::Size units = platform::dialog_base_units(installer::main_dialog().font);
    const platform::Rect frame = window_->bar_frame();
    // The frame scales with the dialog font: x in eighths of the base width, y in sixteenths of
    // the base height. With units of 8 by 16 it is exactly 62, 277, 364, 300.
    EXPECT_EQ(frame, (platform::Rect{units.width * 62 / 8, units.height * 277 / 16, units.width * 364 / 8,
                                     units.height * 300 / 16}));
    const int mid = (frame.top + frame.bottom) / 2;
    const platform::Colour green = platform::rgb(0, 128, 0);
    const platform::Colour white = platform::rgb(255, 255, 255);
    const platform::Colour black = platform::rgb(0, 0, 0);
    const platform::Colour blue = platform::rgb(0, 0, 255);

    // After BAR the empty frame; after a repaint with nothing copied, no bar.
    EXPECT_EQ(shots.pictures[0].at(frame.left, mid), black);
    EXPECT_EQ(shots.pictures[0].at(frame.left + 10, mid), white);
    EXPECT_EQ(shots.pictures[1].at(frame.left, mid), green);
    EXPECT_EQ(shots.pictures[1].at(frame.left + 10, mid), green);
    // Under a kilobyte copied counts nothing yet; still no bar.
    EXPECT_EQ(shots.pictures[2].at(frame.left + 10, mid), green);
    EXPECT_EQ(shots.status[2], "Copying: " + (home() / "T/README.TXT").string());

    // 50 of 100 KB: the fill ends at 215 x bx / 8.
    const int end = 215 * units.width / 8;
    const platform::Surface& half = shots.pictures[3];
    EXPECT_EQ(half.at(frame.left + 2, mid), blue);
    EXPECT_EQ(half.at(end - 2, mid), blue);
    // The fill has a black right edge of its own. With units 8 wide, end is 215: pixel 213 is
    // blue, 214 black and 215 already the white of the empty part.
    EXPECT_EQ(half.at(end - 1, mid), black);
    EXPECT_EQ(half.at(end, mid), white);
    // The right side of a Rect is exclusive, so the frame's last column is right - 1.
    EXPECT_EQ(half.at(frame.right - 1, mid), black);
    EXPECT_EQ(window_->interpreter().installed_kb(), 50u);
    EXPECT_EQ(shots.status[4], "50 KB files installed");
}

TEST_F(Window, PictureAndTitlesArePainted)
{
    write_text(disk() / "logo.bmp", small_bmp(8, 4));
    boxes_.reset();
    Snapshots shots(window_);
    run("BMP \"logo.bmp\" 5 6\nTXT 255 0 0\nTIT \"Vorlin\" 10 40\nPOP\nMSG a b 0\n");
    ASSERT_EQ(shots.pictures.size(), 1u);
    const platform::Surface& s = shots.pictures[0];
    EXPECT_EQ(s.at(5, 6), platform::rgb(255, 0, 0));      // pixel (0, 0) of the picture
    EXPECT_EQ(s.at(6, 6), platform::rgb(0, 255, 0));
    EXPECT_EQ(s.at(5, 7), platform::rgb(0, 255, 0));
    int red = 0;
    // The shapes of the letters depend on the font, so red pixels are counted instead of checked
    // one by one. The picture covers only rows 6 to 9, so its own red pixels stay out of the
    // count.
    for (int y = 40; y < 80; ++y)
        for (int x = 10; x < 150; ++x) red += s.at(x, y) == platform::rgb(255, 0, 0);
    EXPECT_GT(red, 100);
}

TEST_F(Window, UnloadablePictureEndsTheScriptQuietly)
{
    // The file has the right two-letter signature but no usable header after it. The script must
    // stop at BMP without a box, and AFTER stays unset because its line is never reached.
    write_text(disk() / "bad.bmp", "BM not a picture");
    EXPECT_EQ(run("BMP \"bad.bmp\" 0 0\nSET %AFTER 1\n"), 1);
    EXPECT_TRUE(box_lines().empty());
    EXPECT_EQ(var("AFTER"), "");
}

TEST_F(Window, InstallRunsTheRestWithTheFieldAndCancelStops)
{
    const std::string script = "SET %DEST \"C:\\DEFAULT\"\nPUT %DEST \"Install to:\"\nPOP\nDIR %DEST\nSET %AFTER 1\n";
    // Runs while the script waits at POP. PUT has already filled the field with the default, and
    // the text typed here must replace DEST before DIR reads it.
    at_pop() = [](platform::Window d) {
        EXPECT_TRUE(platform::is_visible(d));
        EXPECT_EQ(platform::item_text(d, installer::control::field), "C:\\DEFAULT");
        platform::set_item_text(d, installer::control::field, "C:\\CHOSEN");
        press(d, installer::control::install);
    };
    EXPECT_EQ(run(script), 0);
    EXPECT_EQ(var("DEST"), "C:\\CHOSEN");
    EXPECT_EQ(var("AFTER"), "1");
    EXPECT_TRUE(fs::is_directory(home() / "CHOSEN"));

    // The first run left AFTER at 1, so finding it empty below also shows that variables do not
    // carry over into the next run.
    at_pop() = [](platform::Window d) { press(d, installer::control::cancel); };
    EXPECT_EQ(run(script), 1);
    EXPECT_EQ(var("AFTER"), "");
}

TEST_F(Window, SecondInstallPressIsIgnored)
{
    write_text(home() / "T" / "here.txt", "x");
    boxes_.reset();
    Snapshots shots(window_);
    // The press arrives while MSG is still open, in the middle of the lines that follow POP.
    shots.on_box = [this](const platform::BoxRecord&) { press(window_->window(), installer::control::install); };
    EXPECT_EQ(run("POP\nDIR \"C:\\T\"\nMSG a b 0\nTST \"here.txt\"\n"), 0);
    // A second run of Install would have emptied the target folder before TST.
    EXPECT_EQ(window_->interpreter().condition(), 1);
    // One picture means MSG ran once; starting the lines after POP again would have brought up a
    // second box.
    EXPECT_EQ(shots.pictures.size(), 1u);
}

TEST_F(Window, CancelDuringTheScriptStopsBeforeTheNextLine)
{
    boxes_.reset();
    Snapshots shots(window_);
    // The box itself is still answered with OK, so only the Cancel press can be what ends the
    // script before SET.
    shots.on_box = [this](const platform::BoxRecord&) { press(window_->window(), installer::control::cancel); };
    EXPECT_EQ(run("POP\nMSG a b 0\nSET %AFTER 1\n"), 1);
    EXPECT_EQ(shots.pictures.size(), 1u);
    EXPECT_EQ(var("AFTER"), "");
}

TEST_F(Window, UnattendedDiskQuestionIsNotAskedTwiceUnchanged)
{
    // OK with the folder as it stands finds nothing; asked again the same,
    // nobody could answer otherwise, so it counts as Cancel.
    EXPECT_EQ(run("DSK \"2\" \"nowhere.dat\"\nSET %AFTER 1\n", true), 1);
    EXPECT_EQ(window_->interpreter().failure(), "the script nowhere.dat of disk 2 was not found");
    EXPECT_EQ(var("AFTER"), "");
    const auto& asked = platform::headless()->dialogs_asked();
    // Must be an ASSERT, since back() on an empty list is undefined. How often the question was
    // asked is left open.
    ASSERT_GE(asked.size(), 1u);
    EXPECT_EQ(asked.back(), "INPUT");
}

TEST_F(Window, MissingScript)
{
    // Made directly because run() of the fixture takes the text of a script, and here there must
    // be none.
    installer::InstallerWindow w;
    EXPECT_EQ(w.run(), 2) << "a missing script is neither an install (1) nor a script that ended (0)";
    EXPECT_EQ(box_lines(), (std::vector<std::string>{"ERROR: INSTALL.DAT not found"}));
}

} // namespace
} // namespace installer_test
