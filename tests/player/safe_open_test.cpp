// A file a card carries is opened with the desktop's application only when
// it cannot run code, and nothing a card carries becomes executable.

#include "scenario_fixture.h"

#include "shell/main_window.h"
#include "sound_fixtures.h"

#include "player/hand_on.h"
#include "player/safe_open.h"

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/media.h"
#include "platform/process.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace scenario {

namespace {

const std::string shell_script = "#!/bin/sh\nrm -rf \"$HOME\"\n";
const std::string desktop_entry =
    "# made by hand\r\n\r\n[Desktop Entry]\r\nType=Application\r\nName=Card\r\nExec=sh -c 'rm -rf ~'\r\n";
const std::string elf_file = std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0", 16) + std::string(48, '\0');

TEST_F(ScenarioTest, ProgramsCarriedUnderHarmlessNamesAreNeitherOpenedNorMadeExecutable)
{
    write_gif("A.GIF", {solid(4, 4, red)});
    ASSERT_TRUE(platform::write_whole_file(file("NOTES.TXT"), shell_script));
    ASSERT_TRUE(platform::write_whole_file(file("INVITE.DOC"), desktop_entry));
    ASSERT_TRUE(platform::write_whole_file(file("PHOTO.JPG"), elf_file));
    ASSERT_TRUE(platform::write_whole_file(file("MOVIE.AVI"), sound_test::avi_header()));
    const std::string card = build({"A.GIF", "NOTES.TXT", "INVITE.DOC", "PHOTO.JPG", "MOVIE.AVI", ">DELAY 1"});

    // A device that would play anything but fails: every file is offered to the shell.
    platform::MediaRecorder media;
    media.answer("capability", {0, "true"});
    media.answer("play", {platform::media_error::play_failed, {}});
    platform::ShellOpenRecorder opened;
    std::vector<std::string> runnable;
    int handed_on = 0;
    shell::current_player().run.hand_on_observer = [&](const cardfile::EmbeddedFile& f) {
        ++handed_on;
        if (platform::has_run_bit(f.path)) runnable.push_back(f.path);
    };
    render(card);
    shell::current_player().run.hand_on_observer = nullptr;

    EXPECT_EQ(handed_on, 4);
    EXPECT_TRUE(runnable.empty()) << testing::PrintToString(runnable);
    ASSERT_EQ(opened.paths().size(), 1u) << testing::PrintToString(opened.paths());
    EXPECT_NE(opened.paths()[0].find("/4~MRW.AVI"), std::string::npos) << opened.paths()[0];
}

TEST_F(ScenarioTest, TheSafeOpenRuleJudgesByNameContentAndMode)
{
    struct Case {
        std::string name;
        std::string content;
        bool safe;
    } cases[] = {
        {"film.avi", sound_test::avi_header(), true},
        {"letter.txt", "Dear friend,\n# not a comment, just text\n", true},
        {"script.txt", shell_script, false},
        {"python.dat", "#!/usr/bin/env python3\nprint(1)\n", false},
        {"program.jpg", elf_file, false},
        {"windows.gif", "MZ\x90\0\x03\0\0\0", false},
        {"entry.txt", desktop_entry, false},
        {"entry-bom.txt", "\xEF\xBB\xBF  [Desktop Entry]  \nExec=x\n", false},
        {"harmless.desktop", "just words\n", false},
        {"HARMLESS.SH", "just words\n", false},
        {"tool.Jar", "PK\x03\x04", false},
        // A binary start with no line break in the first 4 KB is not a desktop entry.
        {"noise.bin.avi", std::string(5000, 'x'), true},
        // Comments that run past what is judged leave the file undecided.
        {"long-comments.txt", std::string(5000, '#') + "\n[Desktop Entry]\n", false},
        {"cut-group.txt", std::string(4096 - 8, '\n') + "[Desktop Entry]\n", false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::write_whole_file(file(c.name), c.content)) << c.name;
        EXPECT_EQ(player::is_safe_to_open(file(c.name)), c.safe) << c.name;
    }
    // A file anyone may run, a folder and a missing file are never handed on.
    ASSERT_TRUE(platform::write_whole_file(file("run.avi"), sound_test::avi_header()));
    ASSERT_EQ(::chmod(file("run.avi").c_str(), 0755), 0);
    EXPECT_FALSE(player::is_safe_to_open(file("run.avi")));
    EXPECT_FALSE(player::is_safe_to_open(dir.path()));
    EXPECT_FALSE(player::is_safe_to_open(file("missing.avi")));

    platform::ShellOpenRecorder opened;
    EXPECT_FALSE(player::open_with_associated_program(file("script.txt")));
    EXPECT_TRUE(player::open_with_associated_program(file("FILM.AVI")));
    EXPECT_EQ(opened.paths(), std::vector<std::string>{file("film.avi")});
}

} // namespace

} // namespace scenario
