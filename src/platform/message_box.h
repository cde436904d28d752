#pragma once
// Message boxes owned by the main window.
//
// The style is a button set plus an icon, as numbers the program's texts were
// written for (the lowest bit of the button set marks the sets with Cancel).
// Whatever platform is active shows the box; in quiet mode no box is shown
// and the answer is Cancel for the sets with Cancel, No otherwise.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace box {
// Button sets.
inline constexpr unsigned ok = 0x00;
inline constexpr unsigned ok_cancel = 0x01;
inline constexpr unsigned abort_retry_ignore = 0x02;
inline constexpr unsigned yes_no_cancel = 0x03;
inline constexpr unsigned yes_no = 0x04;
inline constexpr unsigned retry_cancel = 0x05;
inline constexpr unsigned buttons_mask = 0x0F;
// Icons.
inline constexpr unsigned icon_stop = 0x10;
inline constexpr unsigned icon_question = 0x20;
inline constexpr unsigned icon_exclamation = 0x30;
inline constexpr unsigned icon_information = 0x40;
inline constexpr unsigned icon_mask = 0xF0;
} // namespace box

// The button a box was closed with.
enum class Answer { ok = 1, cancel = 2, abort = 3, retry = 4, ignore = 5, yes = 6, no = 7 };

struct BoxRecord {
    std::string text;
    std::string caption;
    unsigned style = 0;
};

// Shows a box and returns the answer. Safe to call before any window exists.
Answer message_box(std::string_view text, std::string_view caption, unsigned style = box::ok);

// The safe answer for a style: Cancel where the set has Cancel, else No
// (for a plain OK box, OK).
Answer safe_answer(unsigned style);

// Quiet mode: while it is on (thumbnails being drawn, the open dialog's
// preview) boxes are not shown and answer as described above. Nested uses count.
class QuietBoxes {
public:
    QuietBoxes();
    ~QuietBoxes();
    QuietBoxes(const QuietBoxes&) = delete;
    QuietBoxes& operator=(const QuietBoxes&) = delete;
};
bool boxes_quiet();

// The active platform installs the function that really shows a box.
using BoxHandler = std::function<Answer(const BoxRecord&)>;
void set_box_handler(BoxHandler handler);
// The handler now installed (a batch command wraps it for one run).
BoxHandler box_handler();

// Batch handler: prints "caption: text" on stderr and gives the safe answer.
Answer print_box_to_stderr(const BoxRecord& box);

// Headless handler for tests: every box is recorded; answers come from a
// script in order, then the safe answer.
class BoxRecorder {
public:
    BoxRecorder();              // installs itself as the handler
    ~BoxRecorder();             // restores the stderr handler
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    void answer_next(Answer a) { script_.push_back(a); }
    const std::vector<BoxRecord>& boxes() const { return boxes_; }
    void clear() { boxes_.clear(); }
    // "caption: text" of every recorded box, for compact assertions.
    std::vector<std::string> lines() const;

private:
    std::vector<BoxRecord> boxes_;
    std::vector<Answer> script_;
    std::size_t next_ = 0;
};

} // namespace platform
