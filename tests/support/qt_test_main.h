#pragma once
// The main() of a Qt GUI test program: a private runtime directory, settings
// file and Windows folder under `dir` (made afresh), so the test touches
// nothing of the user's; Qt on its offscreen platform; then every test.

#include "platform/qt_platform.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace test_support {

inline int run_qt_tests(int argc, char** argv, const std::filesystem::path& dir)
{
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "runtime");
    std::filesystem::create_directories(dir / "windows");
    ::chmod((dir / "runtime").c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", (dir / "runtime").c_str(), 1);
    ::setenv("VORLIN_INI", (dir / "win.ini").c_str(), 1);
    ::setenv("VORLIN_WINDIR", (dir / "windows").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::filesystem::current_path(dir);

    ::testing::InitGoogleTest(&argc, argv);
    if (!platform::start_qt(argc, argv)) {
        std::fputs("the Qt platform did not start\n", stderr);
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    platform::stop_qt();
    return result;
}

} // namespace test_support
