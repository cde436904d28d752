/*
 * Checks how stored settings come back through the typed keys: defaults, length limits, spelling
 * of keys and the test for a usable window rectangle. Text is put into a private win.ini and read
 * again with read(), so a PrivateEnv has to exist before the first access.
 */
#include "shell/settings.h"

#include "platform/file.h"
#include "platform/profile.h"

#include "private_env.h"

#include <gtest/gtest.h>

namespace {

using namespace shell::settings;
using shell_test::PrivateEnv;

TEST(Settings, DefaultsWithoutASettingsFile)
{
    PrivateEnv env;
    EXPECT_EQ(read_window_rect(), (WindowRect{40, 10, 507, 460}));
    EXPECT_EQ(read(no_sound), 0);
    EXPECT_EQ(read(no_thumbs), 0);
    EXPECT_EQ(read(last_card), "");
    // This default is exactly 18 characters long and so passes the cut tested below unchanged.
    EXPECT_EQ(read(last_hold), ">delay 999 seconds");
    EXPECT_EQ(read(open_card), "");
    EXPECT_EQ(read(last_dir, "/home/x"), "/home/x");
    EXPECT_EQ(read_printer_device(), ",,,");
}

struct CutCase {
    TextKey key;
    std::string stored;
    std::string expected;
};

TEST(Settings, TextValuesAreCutToTheirBuffers)
{
    // The limits are 18 characters for last_hold, 19 for last_card and 255 for open_card; last_dir
    // has none at 201.
    const CutCase cases[] = {
        {last_hold, ">delay 12345 seconds", ">delay 12345 secon"},   // 20 -> 18
        {last_hold, ">delay 1.5 seconds", ">delay 1.5 seconds"},     // exactly 18
        {last_card, "ABCDEFGHIJKLMNOPQRSTUVW", "ABCDEFGHIJKLMNOPQRS"},  // -> 19
        {last_dir, "/" + std::string(200, 'd'), "/" + std::string(200, 'd')},   // a path stays whole
        {open_card, std::string(300, 'o'), std::string(255, 'o')},
    };
    for (const auto& c : cases) {
        // A new folder per case, so no value stored by an earlier case is read.
        PrivateEnv env;
        ASSERT_TRUE(platform::write_profile_string("Mirawen", c.key.key, c.stored));
        EXPECT_EQ(read(c.key), c.expected) << c.key.key;
    }
}

TEST(Settings, KeysAreFoundWithoutLetterCaseAndNumbersWrittenAsText)
{
    PrivateEnv env;
    platform::write_whole_file(env.ini(), "[mirawen]\nnosound=8\nW_BOTTOM=300\n[Windows]\nDevice=pdf,pdf,/tmp/x.pdf\n");
    EXPECT_EQ(read(no_sound), 8);
    EXPECT_EQ(read(w_bottom), 300);
    EXPECT_EQ(read_printer_device(), "pdf,pdf,/tmp/x.pdf");

    // The file already holds W_BOTTOM=300; reading 404 back shows that the old entry no longer
    // counts.
    write_window_rect({1, 2, 303, 404});
    EXPECT_EQ(platform::get_profile_string("Mirawen", "w_right", ""), "303");
    EXPECT_EQ(read_window_rect(), (WindowRect{1, 2, 303, 404}));
}

TEST(Settings, ARectangleIsUsedOnlyWhenMoreThan100PixelsHigh)
{
    // The height is bottom minus top: 101 - 0 is enough, 150 - 50 = 100 is not, and 10 - 300 is
    // negative.
    struct Case { WindowRect r; bool usable; };
    const Case cases[] = {
        {{40, 10, 507, 460}, true},
        {{0, 0, 100, 101}, true},
        {{0, 0, 100, 100}, false},
        {{0, 50, 100, 150}, false},
        {{0, 300, 100, 10}, false},   // bottom above top
    };
    for (const auto& c : cases) EXPECT_EQ(rect_usable(c.r), c.usable) << c.r.top << ".." << c.r.bottom;
}

} // namespace
