#pragma once
// The media-control interpreter: string commands in the spirit of the old
// media control interface, answered by the audio library.
//
// Commands understood (words compared without letter case, blanks between
// words free, a file name may be quoted with double quotes):
//   capability sequencer can play   "true" when MIDI music can be played
//                                   here (an audio device opens and a MIDI
//                                   tune loads), "false" otherwise
//   capability FILE can play        "true" when FILE exists and is of a kind
//                                   that plays (WAV, MID, OGG, MP3, FLAC) and
//                                   that kind can play here, "false" otherwise
//   play FILE                       starts FILE playing and returns at once
//                                   (music in the music channel, replacing
//                                   the tune before; sounds mixed over it)
//   stop FILE | stop all            stops it
// Anything else answers an error. Results are error numbers of our own:
// 0 for success; media_error_text gives each one's text.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace media_error {
inline constexpr unsigned none = 0;
inline constexpr unsigned unknown_command = 261;
inline constexpr unsigned missing_parameter = 263;
inline constexpr unsigned file_not_found = 275;
inline constexpr unsigned cannot_play_type = 266;
inline constexpr unsigned no_device = 257;
inline constexpr unsigned play_failed = 277;
} // namespace media_error

struct MediaReply {
    unsigned error = media_error::none;
    std::string text;      // the reply ("true", "false", or empty)
};

// Runs one command. The reply is cut to `reply_chars` characters, as the
// caller's buffer would hold. Never throws, never blocks on playback.
MediaReply media_command(std::string_view command, std::size_t reply_chars = 255);

// The text for an error number, at most `max_chars` characters; the text of
// 0 is "The specified command was carried out."
std::string media_error_text(unsigned error, std::size_t max_chars = 255);

// The active interpreter. Without one installed, every command answers
// no_device with an empty reply. The audio platform installs the real one
// (install_sdl_media in platform/audio.h).
using MediaHandler = std::function<MediaReply(std::string_view command)>;
void set_media_handler(MediaHandler handler);

// For tests: records every command and answers from a script (by the
// command's first words, in order of registration), else with the handler
// that was active before it. Restores that handler when destroyed.
class MediaRecorder {
public:
    MediaRecorder();
    ~MediaRecorder();
    MediaRecorder(const MediaRecorder&) = delete;
    MediaRecorder& operator=(const MediaRecorder&) = delete;

    // Commands starting with `prefix` (letter case ignored) answer `reply`.
    void answer(std::string prefix, MediaReply reply);
    const std::vector<std::string>& commands() const { return commands_; }

private:
    struct Rule { std::string prefix; MediaReply reply; };
    std::vector<Rule> rules_;
    std::vector<std::string> commands_;
    MediaHandler before_;
};

} // namespace platform
