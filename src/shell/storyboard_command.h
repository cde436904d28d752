#pragma once
// vorlin --storyboard PLAYLIST --frames DIR
//
// Shows every frame of a playlist as the frame editor shows it, without
// the marks of mouse editing, and writes DIR/frame001.png, frame002.png,
// ... with DIR/index.txt: one line per frame, its number, the index of its
// image line in the playlist and the text of its hold line (empty when it
// has none), separated by tabs. It asks nothing: a frame without a hold
// line is written as it stands. Pictures are found as the editor finds
// them, from the playlist's own folder. Messages go to stderr.

#include <string>
#include <vector>

namespace shell {

struct StoryboardFrame {
    int number = 0;
    int line = 0;
    std::string hold;
};

struct StoryboardReport {
    bool read = false;           // the playlist was read
    bool write_failed = false;   // a picture or the index could not be written
    std::vector<StoryboardFrame> frames;
};

StoryboardReport write_storyboard(const std::string& playlist, const std::string& frames_dir);

// 0 when every frame was written, 1 when the playlist cannot be read or a
// file could not be written, 2 when the words were wrong.
int storyboard_command(const std::vector<std::string>& args);

} // namespace shell
