// Sounds and music carried by cards: what plays, what MidiStatus says, the
// silent sound file and the composer's previews. Cards are built from a tone
// and a tune made here, played headless with --audio, and the recording is
// read back with sox.

#include "scenario_fixture.h"

#include "shell/main_window.h"
#include "sound_fixtures.h"

#include "player/player_reset.h"
#include "player/sound.h"
#include "player/temp_files.h"

#include "platform/audio.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "platform/media.h"
#include "platform/process.h"
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace scenario {

namespace {

using sound_test::first_sound_hundredth;
using sound_test::read_with_sox;

std::string midi_status() { return platform::get_profile_string("Mirawen", "MidiStatus", "<none>"); }

class SoundScenario : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        if (!platform::file_exists(sound_test::soundfont)) GTEST_SKIP() << "no soundfont at " << sound_test::soundfont;
        ::setenv("SDL_FORCE_SOUNDFONTS", "1", 1);
        ::setenv("SDL_SOUNDFONTS", sound_test::soundfont, 1);
        write_gif("A.GIF", {solid(8, 8, red)});
        ASSERT_TRUE(platform::write_whole_file(file("TONE.WAV"), sound_test::tone_wav(22050, 1, 300)));
        ASSERT_TRUE(platform::write_whole_file(file("TUNE.MID"), sound_test::one_note_midi()));
    }

    // Plays the card with --audio; the recording as sox reads it.
    sound_test::SoxSamples render_audio(const std::string& card, double until_seconds = 30)
    {
        shell::RenderOptions options;
        options.card = card;
        options.frames = file("frames" + std::to_string(renders++));
        options.until_hundredths = static_cast<std::uint32_t>(until_seconds * 100);
        options.audio = file("out.wav");
        report = shell::render_card(options);
        EXPECT_TRUE(report.played);
        EXPECT_FALSE(report.write_failed);
        return read_with_sox(options.audio);
    }

    shell::RenderReport report;
};

TEST_F(SoundScenario, RecordingHoldsTheWavAndTheTuneFromTheHundredthTheyStart)
{
    const auto r = render_audio(build({"A.GIF", ">DELAY 1.5", "TONE.WAV", ">DELAY 1", "TUNE.MID", ">DELAY 2"}));
    ASSERT_TRUE(r.read) << r.error;
    EXPECT_EQ(r.rate, 44100);
    EXPECT_EQ(r.channels, 2);
    EXPECT_EQ(r.bits, 16);
    EXPECT_EQ(first_sound_hundredth(r, 0), 150u);
    // The tone lasts 0.3 s; the tune comes a second after it started.
    EXPECT_EQ(first_sound_hundredth(r, 185), 250u);
    // Play ended at 4.5 s; the tune's last note still rings after that.
    EXPECT_GT(r.frames(), 450u * 441);
    // The tune was asked to play twice, and the second request is what stays.
    EXPECT_EQ(midi_status(), "The specified command was carried out.");
    EXPECT_TRUE(messages().empty()) << testing::PrintToString(messages());
}

// Sound starts only when it is first needed: a card that opens with a
// sound and a tune still sounds from its first hundredth, and the MIDI
// probe, asked then, lets the tune play.
TEST_F(SoundScenario, ASoundAndATuneAtTheFirstStepSoundFromTheStart)
{
    for (const char* first : {"TONE.WAV", "TUNE.MID"}) {
        SCOPED_TRACE(first);
        const auto r = render_audio(build({first, "A.GIF", ">DELAY 1"}));
        ASSERT_TRUE(r.read) << r.error;
        EXPECT_EQ(first_sound_hundredth(r, 0), 0u);
    }
    EXPECT_EQ(midi_status(), "The specified command was carried out.");
}

TEST_F(SoundScenario, WithMidiUnavailableTheStatusSaysSoAndNothingPlays)
{
    const std::string card = build({"A.GIF", "TUNE.MID", ">DELAY 2"});
    platform::MediaRecorder media;
    media.answer("capability sequencer", {0, "FALSE"});
    const auto r = render_audio(card);
    ASSERT_TRUE(r.read) << r.error;
    EXPECT_EQ(midi_status(), "midi can't play");
    EXPECT_EQ(first_sound_hundredth(r, 0), sound_test::no_sound);
    for (const auto& command : media.commands()) EXPECT_EQ(command.rfind("play", 0), std::string::npos) << command;
}

TEST_F(SoundScenario, AKindTheDeviceCannotPlayLeavesTheCapabilityTextWithTwoBlanks)
{
    ASSERT_TRUE(platform::write_whole_file(file("CLIP.AVI"), sound_test::avi_header()));
    platform::ShellOpenRecorder opened;
    render(build({"A.GIF", "TONE.WAV", "TUNE.MID", "CLIP.AVI", ">DELAY 1"}));
    const std::string name = platform::join_path(shell::current_player().run.temp_files.use(shell::current_player().state.files), "3~MRW.AVI");
    EXPECT_EQ(midi_status(), "capability " + name + " can play  = false");
    EXPECT_TRUE(opened.paths().empty());
}

TEST_F(SoundScenario, SoundAfterSoundWithoutAHoldYieldsEveryTenPlays)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 25; ++i) {
        const std::string name = "S" + std::to_string(i) + ".WAV";
        ASSERT_TRUE(platform::write_whole_file(file(name), sound_test::tone_wav(11025, 1, 10)));
        lines.push_back(name);
    }
    lines.push_back("A.GIF");
    lines.push_back(">DELAY 1");
    const std::string card = build(lines);
    platform::SoundRecorder sounds;
    const Rendered r = render(card);
    const auto played = std::count_if(sounds.calls().begin(), sounds.calls().end(), [](const auto& c) {
        return c.path.find("~MRW.WAV") != std::string::npos;
    });
    EXPECT_EQ(played, 25);
    // Two yields of 10 ms before the picture.
    EXPECT_EQ(r.times(), std::vector<std::uint32_t>{2});
}

TEST_F(SoundScenario, EachKindOfFileGoesToItsPlayerAndLeavesItsStatus)
{
    const std::string n = file("4~MRW.XYZ");
    const std::string ok = platform::media_error_text(0);
    const std::string failed = platform::media_error_text(platform::media_error::play_failed);
    struct Case {
        std::string tag;
        std::string capability;   // the device's answer
        unsigned play_error;
        std::vector<std::string> commands;
        std::string status;
        std::size_t sounds;
        std::size_t opened;
    } cases[] = {
        {"WAV", "true", 0, {}, "<none>", 1, 0},
        {"EXE", "true", 0, {}, "<none>", 0, 0},
        {"REG", "true", 0, {}, "<none>", 0, 0},
        {"MID", "true", 0, {"play " + n, "capability " + n + " can play ", "play " + n}, ok, 0, 0},
        {"MID", "False", 0, {"play " + n, "capability " + n + " can play "},
         "capability " + n + " can play  = false", 0, 0},
        {"AVI", "true", 0, {"capability " + n + " can play ", "play " + n}, ok, 0, 0},
        // A text under a name of no media kind is never handed to the desktop.
        {"AVI", "", platform::media_error::play_failed, {"capability " + n + " can play ", "play " + n}, failed, 0, 0},
        {"OGG", "f", 0, {"capability " + n + " can play "}, "capability " + n + " can play  = false", 0, 0},
    };
    ASSERT_TRUE(platform::write_whole_file(n, "a harmless film"));
    for (const Case& c : cases) {
        platform::delete_file(file("win.ini"));
        platform::SoundRecorder sounds;
        platform::MediaRecorder media;
        platform::ShellOpenRecorder opened;
        media.answer("capability", {0, c.capability});
        media.answer("play", {c.play_error, {}});
        player::play_extracted(shell::current_player(), n, c.tag);
        EXPECT_EQ(media.commands(), c.commands) << c.tag << " " << c.capability;
        EXPECT_EQ(midi_status(), c.status) << c.tag << " " << c.capability;
        EXPECT_EQ(sounds.calls().size(), c.sounds) << c.tag;
        EXPECT_EQ(opened.paths().size(), c.opened) << c.tag;
    }
    // A film the device could not play goes to the desktop's application.
    const std::string film = file("5~MRW.AVI");
    ASSERT_TRUE(platform::write_whole_file(film, sound_test::avi_header()));
    platform::MediaRecorder media;
    platform::ShellOpenRecorder opened;
    media.answer("capability", {0, ""});
    media.answer("play", {platform::media_error::play_failed, {}});
    player::play_extracted(shell::current_player(), film, "AVI");
    EXPECT_EQ(opened.paths(), std::vector<std::string>{film});
}

TEST_F(SoundScenario, TheSilentFileIsWrittenOnceByteForByteAndPlayedToItsEnd)
{
    const std::string path = file("~null.wav");
    ASSERT_EQ(player::silent_sound_path(), path);
    platform::SoundRecorder sounds;
    player::player_reset(shell::current_player(), true);
    // RIFF, 36, WAVE, fmt, 16, PCM, 1 channel, 22050/s, 44100 bytes/s, align 2, 16 bits, data, 0.
    const std::string expected("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0data\0\0\0\0",
                               44);
    EXPECT_EQ(platform::read_whole_file(path), expected);
    const auto sox = read_with_sox(path);
    ASSERT_TRUE(sox.read) << sox.error;
    EXPECT_EQ(sox.rate, 22050);
    EXPECT_EQ(sox.channels, 1);
    EXPECT_EQ(sox.samples.size(), 0u);
    ASSERT_EQ(sounds.calls().size(), 1u);
    EXPECT_EQ(sounds.calls()[0].path, path);
    EXPECT_FALSE(sounds.calls()[0].asynchronous);
    // This run wrote it: this run deletes it at its end.
    EXPECT_TRUE(shell::current_player().run.temp_files.delete_created_file(path));
    EXPECT_FALSE(platform::file_exists(path));

    // One there already is kept as it is, and is not this run's to delete;
    // the partial reset plays nothing.
    ASSERT_TRUE(platform::write_whole_file(path, "kept"));
    player::player_reset(shell::current_player(), true);
    player::player_reset(shell::current_player(), false);
    EXPECT_EQ(platform::read_whole_file(path), "kept");
    EXPECT_EQ(sounds.calls().size(), 2u);
    EXPECT_FALSE(shell::current_player().run.temp_files.delete_created_file(path));
    EXPECT_EQ(platform::read_whole_file(path), "kept");

    // The Vazere Zidirire on screen: prepared, not played.
    platform::delete_file(path);
    shell::window_state().mode.visual_mode = true;
    player::player_reset(shell::current_player(), true);
    EXPECT_EQ(platform::read_whole_file(path), expected);
    EXPECT_EQ(sounds.calls().size(), 2u);
}

TEST_F(SoundScenario, NoSoundSilencesThePreviewsButNotACardThatPlays)
{
    struct Case {
        std::string name;
        std::uint32_t result;
        std::size_t sounds;
        std::size_t commands;
    };
    {
        platform::SoundRecorder sounds;
        platform::MediaRecorder media;
        media.answer("play", {platform::media_error::play_failed, {}});
        ASSERT_TRUE(platform::write_profile_string("Mirawen", "NoSound", "8"));
        for (const char* name : {"A.WAV", "b.wav", "C.MID", "d.Mid", "E.WAV", "F.MID", "G.AVI", "H.wav"})
            EXPECT_EQ(player::preview_sound(file(name)), 0u) << name;
        EXPECT_TRUE(sounds.calls().empty());
        EXPECT_TRUE(media.commands().empty());

        ASSERT_TRUE(platform::write_profile_string("Mirawen", "NoSound", "0"));
        const Case cases[] = {
            {"TONE.wav", 1, 1, 0},
            {"tune.Mid", platform::media_error::play_failed, 1, 1},
            {"CLIP.AVI", 0, 1, 1},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(player::preview_sound(file(c.name)), c.result) << c.name;
            EXPECT_EQ(sounds.calls().size(), c.sounds) << c.name;
            EXPECT_EQ(media.commands().size(), c.commands) << c.name;
        }
        EXPECT_EQ(media.commands().back(), "play " + file("tune.Mid"));
    }
    ASSERT_TRUE(platform::write_profile_string("Mirawen", "NoSound", "8"));
    const auto r = render_audio(build({"A.GIF", "TONE.WAV", ">DELAY 1"}));
    ASSERT_TRUE(r.read) << r.error;
    EXPECT_EQ(first_sound_hundredth(r, 0), 0u);
}

} // namespace

} // namespace scenario
