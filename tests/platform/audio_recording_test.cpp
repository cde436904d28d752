// Recording what plays on the virtual clock: where each sound lands, how
// sounds and tunes mix, the limit, and the WAV file as sox reads it.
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

const char* soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// A 44.1 kHz 16-bit stereo WAV whose every sample is `level`.
std::string level_wav(std::int16_t level, int milliseconds)
{
    const std::uint32_t frames = static_cast<std::uint32_t>(44100 * milliseconds / 1000);
    std::string data;
    for (std::uint32_t i = 0; i < frames * 2; ++i) media::put16(data, static_cast<std::uint16_t>(level));
    return media::wav({.channels = 2, .rate = 44100, .bits = 16}, data);
}

// A type 0 MIDI file: a church organ (which sounds for as long as its key is
// held) holding middle C for 480 ticks, 2.5 seconds; with `notes` false,
// only the end of the track.
std::string organ_midi(bool notes)
{
    std::string track = notes ? std::string("\x00\xC0\x13\x00\x90\x3C\x64\x83\x60\x80\x3C\x00", 12) : std::string();
    track += std::string("\x00\xFF\x2F\x00", 4);
    const auto n = static_cast<std::uint32_t>(track.size());
    const std::string length{char(n >> 24), char(n >> 16), char(n >> 8), char(n)};   // big-endian
    return std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14) + "MTrk" + length + track;
}

class AudioRecording : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless = &platform::start_headless();
        dir = test_support::make_temp_dir("vorlin-recording");
        ASSERT_FALSE(dir.empty());
        ::setenv("SDL_FORCE_SOUNDFONTS", "1", 1);
        ::setenv("SDL_SOUNDFONTS", soundfont, 1);
    }
    void TearDown() override
    {
        platform::stop_audio_recording(0);
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    std::string file(const std::string& name, const std::string& bytes) const
    {
        const std::string path = dir + "/" + name;
        EXPECT_TRUE(platform::write_whole_file(path, bytes));
        return path;
    }
    static std::int16_t left(const platform::AudioRecording& r, double ms)
    {
        return r.samples.at(2 * static_cast<std::size_t>(ms * 44.1));
    }
    // The first frame at or after `from_ms` that is not silent, in ms; -1 for none.
    static double first_sound_ms(const platform::AudioRecording& r, double from_ms)
    {
        for (std::size_t i = 2 * static_cast<std::size_t>(from_ms * 44.1); i < r.samples.size(); ++i)
            if (r.samples[i] != 0) return static_cast<double>(i / 2) / 44.1;
        return -1;
    }

    platform::Headless* headless = nullptr;
    std::string dir;
};

TEST_F(AudioRecording, SoundsLandWhenTheyStartAndAddUpWithClipping)
{
    const std::string loud = file("loud.wav", level_wav(30000, 100));
    const std::string soft = file("soft.wav", level_wav(-1000, 20));
    platform::start_audio_recording(10000);
    headless->run_for(10);
    EXPECT_TRUE(platform::play_sound(loud, true));
    headless->run_for(50);
    EXPECT_EQ(platform::media_command("play " + loud).error, 0u);
    EXPECT_TRUE(platform::play_sound(soft, false));
    const platform::AudioRecording r = platform::stop_audio_recording(0);
    // Nothing sounded after the last sound's end: the recording ends there.
    EXPECT_EQ(r.frames(), static_cast<std::size_t>(160 * 44.1));
    EXPECT_EQ(first_sound_ms(r, 0), 10.0);
    EXPECT_EQ(left(r, 30), 30000);
    // Each sound is added with clipping, as the device mixes: 30000 + 30000
    // clips to 32767, and the soft one then takes 1000 off.
    EXPECT_EQ(left(r, 65), 31767);
    EXPECT_EQ(left(r, 100), 32767);
    EXPECT_EQ(left(r, 130), 30000);
}

TEST_F(AudioRecording, ANewTuneEndsTheOneBeforeAndSixteenSoundsAreTheMost)
{
    if (!platform::file_exists(soundfont)) GTEST_SKIP() << "no soundfont at " << soundfont;
    const std::string organ = file("organ.mid", organ_midi(true));
    const std::string quiet = file("quiet.mid", organ_midi(false));
    const std::string tick = file("tick.wav", level_wav(5, 500));
    platform::start_audio_recording(10000);
    ASSERT_EQ(platform::media_command("play " + organ).error, 0u);
    headless->run_for(1000);
    ASSERT_EQ(platform::media_command("play " + quiet).error, 0u);
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(platform::play_sound(tick, true)) << i;
    EXPECT_FALSE(platform::play_sound(tick, true));
    headless->run_for(600);
    EXPECT_TRUE(platform::play_sound(tick, true));   // the first sixteen have ended
    const platform::AudioRecording r = platform::stop_audio_recording(0);
    EXPECT_LT(first_sound_ms(r, 0), 10);
    EXPECT_NE(left(r, 900), 0);
    // From the second tune on, only the ticks: sixteen of 5 each.
    EXPECT_EQ(left(r, 1100), 80);
    EXPECT_EQ(left(r, 1550), 0);
    EXPECT_EQ(left(r, 1700), 5);
}

TEST_F(AudioRecording, TheLimitCutsTheRecordingAndTheFileIsWhatSoxReads)
{
    const std::string loud = file("loud.wav", level_wav(1234, 1000));
    platform::start_audio_recording(150);
    EXPECT_TRUE(platform::is_recording_audio());
    EXPECT_TRUE(platform::play_sound(loud, true));
    headless->run_for(5000);
    EXPECT_TRUE(platform::play_sound(loud, true));   // past the limit: nothing more is recorded
    const platform::AudioRecording r = platform::stop_audio_recording(5000);
    EXPECT_FALSE(platform::is_recording_audio());
    ASSERT_EQ(r.frames(), static_cast<std::size_t>(150 * 44.1));
    EXPECT_EQ(platform::stop_audio_recording(0).frames(), 0u);

    const std::string path = dir + "/out.wav";
    ASSERT_TRUE(platform::write_wav_file(r, path));
    std::string info;
    if (FILE* p = ::popen(("soxi -r '" + path + "' && soxi -c '" + path + "' && soxi -b '" + path + "' && soxi -s '" +
                           path + "' && sox '" + path + "' -n stat 2>&1 | grep Maximum.amplitude")
                              .c_str(),
                          "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) info += buf;
        ::pclose(p);
    }
    EXPECT_EQ(info, "44100\n2\n16\n6615\nMaximum amplitude:     0.037659\n");
}

} // namespace
