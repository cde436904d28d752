#pragma once
// The messages of a build run without a window. While one of these lives,
// every message box of the build goes through it to the handler that was
// installed before (stderr, or a test's recorder):
//  - a message that came from a playlist line names the line,
//    "PLAYLIST:N: caption", and a caption taken from the line (the name of
//    an "above file") is spelt as it stood in the playlist, not as the
//    compiler upper-cased it;
//  - the same message shown many times is handed on once, with its count
//    ("... (9924 times)"), where it was first shown; messages wait until the
//    build ends or a question is asked, so the order stays as shown;
//  - questions are handed on at once and take the answer they get there.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cardfile/build_state.h"
#include "platform/message_box.h"

namespace cardfile {

class BuildMessages {
public:
    // `playlist_name` as the command was given it; `lines` the playlist as
    // it was read; `build` the state of the build whose messages these are
    // (the pass and the line being compiled).
    BuildMessages(std::string playlist_name, std::vector<std::string> lines, const BuildState& build);
    ~BuildMessages();
    BuildMessages(const BuildMessages&) = delete;
    BuildMessages& operator=(const BuildMessages&) = delete;

    // Whether a message other than a notice was shown: the build failed to
    // do what was asked even when it went on to the end.
    bool error_shown() const { return error_shown_; }

    // "PLAYLIST:N: warning: text: the line as written", a line for stderr
    // (the warnings of the compiler).
    std::string warning_line(std::size_t line_index, std::string_view text) const;

    // Hands on the messages held back so far.
    void flush();

private:
    struct Held {
        platform::BoxRecord box;      // as it will be handed on, without the count
        std::string key;              // the message as shown, without the line
        int count = 1;
    };

    platform::Answer take(const platform::BoxRecord& box);
    // The caption spelt as in line `index`, when the line holds it.
    std::string as_written(std::size_t index, const std::string& caption) const;
    std::string place(std::size_t index) const;

    std::string playlist_name_;
    std::vector<std::string> lines_;
    const BuildState& build_;
    platform::BoxHandler previous_;
    std::vector<Held> held_;
    bool error_shown_ = false;
};

} // namespace cardfile
