#pragma once
// Sound files made here for the sound tests (a tone, a one-note tune, the
// start of an AVI file), and a recording read back through sox, an outside
// reader of WAV files.

#include "media.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace sound_test {

inline const char* soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

using media::put16;
using media::put32;

// A 16-bit PCM WAV of a 440 Hz cosine (loud from its first sample).
inline std::string tone_wav(int rate, int channels, int milliseconds)
{
    const int frames = rate * milliseconds / 1000;
    std::string data;
    for (int i = 0; i < frames; ++i) {
        const double v = 12000 * std::cos(2 * 3.141592653589793 * 440 * i / rate);
        for (int c = 0; c < channels; ++c) put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return media::wav({.channels = static_cast<unsigned>(channels), .rate = static_cast<unsigned>(rate), .bits = 16}, data);
}

// A standard MIDI file, type 0, 96 ticks a quarter: middle C struck at
// once and let go a quarter later (half a second at the default tempo).
inline std::string one_note_midi(unsigned char program = 0)
{
    const unsigned char bytes[] = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6,
        0, 0,            // type 0
        0, 1,            // one track
        0, 96,           // ticks per quarter note
        'M', 'T', 'r', 'k', 0, 0, 0, 15,
        0x00, 0xC0, program,     // the instrument
        0x00, 0x90, 60, 100,     // note on, middle C
        0x60, 0x80, 60, 0,       // a quarter later, note off
        0x00, 0xFF, 0x2F, 0x00,  // end of track
    };
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The first bytes of an AVI file: a RIFF of type "AVI ".
inline std::string avi_header()
{
    std::string a = "RIFF";
    put32(a, 64);
    a += "AVI LIST";
    a.append(56, '\0');
    return a;
}

// A WAV file as sox reads it: its format, and its samples as 16-bit signed
// numbers (channels interleaved).
struct SoxSamples {
    bool read = false;
    std::string error;
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;
    std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

inline std::string run_output(const std::string& command)
{
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[65536];
        std::size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

inline SoxSamples read_with_sox(const std::string& path)
{
    SoxSamples s;
    const std::string quoted = "'" + path + "'";
    const std::string info = run_output("soxi -r " + quoted + " && soxi -c " + quoted + " && soxi -b " + quoted);
    if (std::sscanf(info.c_str(), "%d %d %d", &s.rate, &s.channels, &s.bits) != 3) {
        s.error = "soxi could not read " + path + ": " + info;
        return s;
    }
    const std::string raw = run_output("sox " + quoted + " -t raw -e signed-integer -b 16 -L - 2>/dev/null");
    for (std::size_t i = 0; i + 1 < raw.size(); i += 2)
        s.samples.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(raw[i]) |
                                                      (static_cast<unsigned char>(raw[i + 1]) << 8)));
    s.read = true;
    return s;
}

inline constexpr std::size_t no_sound = std::numeric_limits<std::size_t>::max();

// The first hundredth of a second, at or after `from`, that holds a sample
// that is not silent; no_sound when there is none.
inline std::size_t first_sound_hundredth(const SoxSamples& s, std::size_t from)
{
    const std::size_t per_hundredth = static_cast<std::size_t>(s.rate / 100) * static_cast<std::size_t>(s.channels);
    if (per_hundredth == 0) return no_sound;
    for (std::size_t i = from * per_hundredth; i < s.samples.size(); ++i)
        if (s.samples[i] != 0) return i / per_hundredth;
    return no_sound;
}

} // namespace sound_test
