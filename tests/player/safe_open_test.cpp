// A file a card carries is opened with the desktop's application only when
// it is media whose name agrees, and nothing a card carries becomes executable.

#include "scenario_fixture.h"

#include "shell/main_window.h"
#include "sound_fixtures.h"

#include "player/hand_on.h"
#include "platform/safe_open.h"

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/media.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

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

// Media on the list, with a name that agrees, and nothing else.
struct OpenCase {
    std::string name;
    std::string content;
    bool safe;
};

std::string bmp_header()
{
    std::string b = "BM";
    b.append(12, '\0');
    b += std::string("\x28\0\0\0", 4);   // an information header of 40 bytes
    b.append(40, '\0');
    return b;
}

std::string utf16(std::string_view text)
{
    std::string out = "\xFF\xFE";
    for (char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}

std::vector<OpenCase> open_cases()
{
    const std::string gif = "GIF89a" + std::string(20, '\0');
    return {
        // media whose name agrees with its content
        {"film.avi", sound_test::avi_header(), true},
        {"SONG.WAV", sound_test::tone_wav(8000, 1, 10), true},
        {"tune.mid", sound_test::one_note_midi(), true},
        {"picture.gif", gif, true},
        {"photo.JPG", "\xFF\xD8\xFF\xE0" + std::string(20, '\0'), true},
        {"shot.png", "\x89PNG\r\n\x1A\n" + std::string(20, '\0'), true},
        {"old.bmp", bmp_header(), true},
        {"voice.ogg", "OggS" + std::string(40, '\0'), true},
        {"track.mp3", "ID3\x04" + std::string(40, '\0'), true},
        {"lossless.flac", "fLaC" + std::string(40, '\0'), true},
        // the desktop would run these
        {"script.txt", shell_script, false},
        {"python.dat", "#!/usr/bin/env python3\nprint(1)\n", false},
        {"program.jpg", elf_file, false},
        {"windows.gif", "MZ\x90\0\x03\0\0\0", false},
        {"entry.txt", desktop_entry, false},
        {"entry-bom.txt", "\xEF\xBB\xBF  [Desktop Entry]  \nExec=x\n", false},
        {"harmless.desktop", "just words\n", false},
        {"HARMLESS.SH", "just words\n", false},
        {"tool.Jar", "PK\x03\x04", false},
        // what slipped through a rule that refused only what it knew
        {"kde.txt", "[KDE Desktop Entry]\nType=Application\nExec=sh -c 'rm -rf ~'\n", false},
        {"formfeed.txt", "\f[Desktop Entry]\nExec=x\n", false},
        {"vtab.txt", "\v[Desktop Entry]\nExec=x\n", false},
        {"cr.txt", "\r[Desktop Entry]\nExec=x\n", false},
        {"later.txt", "[Other Group]\nKey=1\n[Desktop Entry]\nType=Application\nExec=x\n", false},
        {"bom-script.txt", "\xEF\xBB\xBF#!/bin/sh\nrm -rf ~\n", false},
        {"utf16.txt", utf16("[Desktop Entry]\nType=Application\nExec=x\n"), false},
        {"drawing.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><script>alert(1)</script></svg>", false},
        // not media, however harmless it looks
        {"letter.txt", "Dear friend,\n", false},
        {"page.html", "<html><body>hi</body></html>", false},
        {"noise.avi", std::string(5000, 'x'), false},
        // media under a name of another kind, or of none
        {"picture.wav", gif, false},
        {"film.txt", sound_test::avi_header(), false},
        {"picture", gif, false},
        {"entry.gif", gif + "\n[Desktop Entry]\nExec=x\n", false},
    };
}

TEST_F(ScenarioTest, TheSafeOpenRuleOpensOnlyMediaWhoseNameAgrees)
{
    for (const OpenCase& c : open_cases()) {
        ASSERT_TRUE(platform::write_whole_file(file(c.name), c.content)) << c.name;
        EXPECT_EQ(platform::is_safe_to_open(file(c.name)), c.safe) << c.name;
    }
    // A file anyone may run, a folder and a missing file are never handed on.
    ASSERT_TRUE(platform::write_whole_file(file("run.avi"), sound_test::avi_header()));
    ASSERT_EQ(::chmod(file("run.avi").c_str(), 0755), 0);
    EXPECT_FALSE(platform::is_safe_to_open(file("run.avi")));
    EXPECT_FALSE(platform::is_safe_to_open(dir.path()));
    EXPECT_FALSE(platform::is_safe_to_open(file("missing.avi")));

    platform::ShellOpenRecorder opened;
    EXPECT_FALSE(platform::open_with_associated_program(file("script.txt")));
    EXPECT_TRUE(platform::open_with_associated_program(file("FILM.AVI")));
    EXPECT_EQ(opened.paths(), std::vector<std::string>{file("film.avi")});
}

// The same cases through the real hand-over: an `xdg-open` first on PATH
// records what it was given, so what would reach the desktop is seen.
TEST_F(ScenarioTest, OnlyMediaReachesARecordingXdgOpen)
{
    // The recorder lives in the test's build folder (its working directory),
    // in a folder of this process.
    const std::string bin = platform::current_dir() + "/xdg-open-recorder-" + std::to_string(::getpid());
    std::filesystem::remove_all(bin);
    ASSERT_EQ(::mkdir(bin.c_str(), 0700), 0);
    const std::string log = bin + "/opened.txt";
    ASSERT_TRUE(platform::write_whole_file(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log + "'\n"));
    ASSERT_EQ(::chmod((bin + "/xdg-open").c_str(), 0700), 0);
    const char* old_path = std::getenv("PATH");
    const std::string saved_path = old_path ? old_path : "";
    ::setenv("PATH", (bin + ":" + saved_path).c_str(), 1);
    // The headless platform opens nothing; this test hands files to xdg-open.
    platform::set_shell_open_handler(nullptr);

    std::vector<std::string> expected;
    for (const OpenCase& c : open_cases()) {
        ASSERT_TRUE(platform::write_whole_file(file(c.name), c.content)) << c.name;
        EXPECT_EQ(platform::open_with_associated_program(file(c.name)), c.safe) << c.name;
        if (c.safe) expected.push_back(file(c.name));
    }
    // The recorder runs on its own: wait for every line it should write.
    std::vector<std::string> recorded;
    for (int tries = 0; tries < 500; ++tries) {
        recorded.clear();
        if (const auto text = platform::read_whole_file(log)) {
            std::string_view rest = *text;
            while (!rest.empty()) {
                const std::size_t end = rest.find('\n');
                recorded.emplace_back(rest.substr(0, end));
                rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            }
        }
        if (recorded.size() >= expected.size()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::setenv("PATH", saved_path.c_str(), 1);
    platform::set_shell_open_handler([](std::string_view) { return false; });
    std::filesystem::remove_all(bin);
    std::sort(recorded.begin(), recorded.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(recorded, expected);
}

} // namespace

} // namespace scenario
