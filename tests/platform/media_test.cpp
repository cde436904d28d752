// The media-control interpreter answered by SDL2_mixer, and sound files.
#include "platform/audio.h"
#include "platform/file.h"
#include "platform/headless.h"
#include "platform/media.h"

#include "media.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Sends media commands and sound files through the platform layer and checks error codes, reply
// texts and play results. Sound files are written into a temporary folder made for each test.
// Whether MIDI can play depends on environment variables, so that question goes to a separate
// probe program, started once per environment, whose printed line is compared. The last test
// scripts replies through a recorder and checks which commands it saw.
const char* soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// A WAV file of `samples` 8-bit mono samples at 11025 Hz.
std::string wav(std::size_t samples)
{
    // Unsigned 8-bit samples rest at 0x80, so these files are silent whatever their length.
    return media::wav({.channels = 1, .rate = 11025, .bits = 8}, std::string(samples, char(0x80)));
}

class Media : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::start_headless();
        dir_ = test_support::make_temp_dir("vorlin-media");
        ASSERT_FALSE(dir_.empty());
    }
    // The quotes keep the path one shell word.
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    std::string file(const std::string& name) const { return dir_ + "/" + name; }
    std::string dir_;
};

// The reply of the sequencer probe in a fresh process with `env` set.
std::string probe(const std::string& env)
{
    // The variables are set for the child alone, leaving this process unchanged. Its error output
    // is dropped so that SDL's messages cannot mix with the reply being compared.
    const std::string command = "env " + env + " " + MEDIA_PROBE + " 2>/dev/null";
    std::string out;
    // If the pipe cannot be opened the result stays empty, which matches none of the expected
    // replies and so fails the test.
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    return out;
}

TEST_F(Media, SequencerAnswerFollowsWhetherMidiCanPlay)
{
    if (!platform::file_exists(soundfont)) GTEST_SKIP() << "no General MIDI soundfont at " << soundfont;
    // The dummy driver lets audio open without a sound card, and the forced list keeps SDL_mixer
    // from using another soundfont installed on the machine.
    const std::string forced = "SDL_AUDIODRIVER=dummy SDL_FORCE_SOUNDFONTS=1 SDL_SOUNDFONTS=";
    // The probe prints the error number and then the reply in brackets, so 0 means the question
    // itself succeeded whether the answer is true or false.
    EXPECT_EQ(probe(forced + soundfont), "0 [true]\n");
    // No soundfont to be had, or no audio device: MIDI cannot play, and the answer says so.
    EXPECT_EQ(probe(forced + dir_ + "/missing.sf2"), "0 [false]\n");
    // The soundfont is valid here, so the missing audio driver alone must turn the answer to
    // false.
    EXPECT_EQ(probe("SDL_AUDIODRIVER=no-such-driver SDL_FORCE_SOUNDFONTS=1 SDL_SOUNDFONTS=" + std::string(soundfont)),
              "0 [false]\n");
}

TEST_F(Media, FilesAreAskedAboutAndPlayed)
{
    // The name on disk is "Chime.WAV" while the commands ask for "chime.wav" and "CHIME.wav", so
    // the lookup has to ignore case.
    ASSERT_TRUE(platform::write_whole_file(file("Chime.WAV"), wav(2000)));
    ASSERT_TRUE(platform::write_whole_file(file("notes.txt"), "not a sound"));
    // For a file that is no sound, "capability" succeeds with the reply "false", whereas "play"
    // fails with cannot_play_type. A missing file is an error for both.
    struct Case { std::string command; unsigned error; std::string reply; } cases[] = {
        {"capability " + file("chime.wav") + " can play ", 0, "true"},
        {"capability " + file("notes.txt") + " can play", 0, "false"},
        {"capability " + file("gone.wav") + " can play", platform::media_error::file_not_found, ""},
        {"play " + file("CHIME.wav"), 0, ""},
        {"play " + file("notes.txt"), platform::media_error::cannot_play_type, ""},
        {"play " + file("gone.mid"), platform::media_error::file_not_found, ""},
        {"play", platform::media_error::missing_parameter, ""},
        {"open cdaudio", platform::media_error::unknown_command, ""},
        {"", platform::media_error::unknown_command, ""},
        {"stop all", 0, ""},
    };
    for (const auto& c : cases) {
        const auto r = platform::media_command(c.command, 20);
        EXPECT_EQ(r.error, c.error) << c.command;
        EXPECT_EQ(r.text, c.reply) << c.command;
        // Success has a text too, so this holds for error 0 as well.
        EXPECT_FALSE(platform::media_error_text(r.error).empty());
    }
    EXPECT_EQ(platform::media_error_text(0), "The specified command was carried out.");
    // The second argument limits the text, here to its first 9 characters.
    EXPECT_EQ(platform::media_error_text(platform::media_error::file_not_found, 9).size(), 9u);
    // A quoted name may hold blanks.
    ASSERT_TRUE(platform::write_whole_file(file("my chime.wav"), wav(10)));
    EXPECT_EQ(platform::media_command("play \"" + file("my chime.wav") + "\"").error, 0u);
}

TEST_F(Media, SoundsPlayAndTheSilentFileIsValid)
{
    // A header with no samples behind it must still count as a playable sound.
    ASSERT_TRUE(platform::write_whole_file(file("~null.wav"), wav(0)));
    EXPECT_TRUE(platform::play_sound(file("~null.wav"), false));
    ASSERT_TRUE(platform::write_whole_file(file("short.wav"), wav(110)));   // 10 ms
    EXPECT_TRUE(platform::play_sound(file("short.wav"), false));
    EXPECT_TRUE(platform::play_sound(file("short.wav"), true));
    EXPECT_FALSE(platform::play_sound(file("absent.wav"), true));
    // The file starts with the right tag but ends after 8 bytes, before any format or data.
    ASSERT_TRUE(platform::write_whole_file(file("bad.wav"), "RIFF...."));
    EXPECT_FALSE(platform::play_sound(file("bad.wav"), true));
    // Stops what may still be playing before the folder is removed.
    platform::stop_all_sound();
}

TEST_F(Media, RecorderScriptsRepliesAndCutsThemToTheBuffer)
{
    platform::MediaRecorder rec;
    // A script entry matches by the beginning of a command, so it also answers the longer
    // "capability sequencer can play".
    rec.answer("capability sequencer", {0, "FALSE and more text past twenty"});
    const auto r = platform::media_command("capability sequencer can play", 20);
    // The reply is cut to 20 characters, and the blank after "text" is the twentieth.
    EXPECT_EQ(r.text, "FALSE and more text ");
    // Unscripted commands reach the interpreter underneath.
    EXPECT_EQ(platform::media_command("frobnicate").error, platform::media_error::unknown_command);
    // Scripted and unscripted commands are both logged, in the order they were sent.
    EXPECT_EQ(rec.commands(), (std::vector<std::string>{"capability sequencer can play", "frobnicate"}));
}

} // namespace
