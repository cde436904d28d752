#pragma once
// The frame walk's web mode hands every picture it would show to a sink:
// the web card writer turns them into the images of an animated GIF. The
// walk replays the whole list as a frame is rebuilt and tells the sink,
// in list order, each frame's background and each pose a start or move
// line shows; what is written, and whether the walk goes on, is the sink's.
// The walk emits every frame's background, also one that repeats the one
// before, and judges no file's kind: leaving out repeats and refusing
// pictures an animated GIF cannot hold belong to the writer.

#include <string>

namespace workshop {

enum class WebPictureKind { background, pose };

struct WebPicture {
    WebPictureKind kind = WebPictureKind::background;
    std::string path;      // the picture's line as the list holds it
    int left = 0;          // where its top-left corner goes on the stage
    int top = 0;
    int line = 0;          // the line that shows it: gif_frame_delay(line) is its delay
    bool draw = false;     // shown by a move line that draws into the background
    int actor = 0;         // 0 for a background, else the actor showing the pose
};

class WebSink {
public:
    virtual ~WebSink() = default;
    // Before each replayed line (the sink resets its disposal code there).
    virtual void line(int index) { (void)index; }
    // A picture to emit; false ends the walk.
    virtual bool picture(const WebPicture& picture) = 0;
    // A ">simultaneous" line at `index`: the sink may reorder the lines
    // after it in the main list before the walk reads on.
    virtual void simultaneous(int index) { (void)index; }
};

} // namespace workshop
