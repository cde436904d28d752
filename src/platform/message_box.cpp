/*
 * Turns a request for a box into an answer through one replaceable handler, which prints to stderr
 * until another is set. Quiet mode is a nesting count tested before the handler. A recorder
 * installs itself as the handler, and on destruction puts back the stderr one, not whichever was
 * there before.
 */
#include "platform/message_box.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {

BoxHandler& handler()
{
    static BoxHandler h = print_box_to_stderr;
    return h;
}

int quiet_depth = 0;

} // namespace

Answer safe_answer(unsigned style)
{
    switch (style & box::buttons_mask) {
    case box::ok: return Answer::ok;
    case box::abort_retry_ignore: return Answer::abort;
    case box::yes_no: return Answer::no;
    // Sets 1, 3 and 5 are odd and have Cancel: style 0x33 masks to 3 and gives Cancel.
    default: return (style & 1) ? Answer::cancel : Answer::no;
    }
}

Answer message_box(std::string_view text, std::string_view caption, unsigned style)
{
    // Recorders see no quiet boxes, and a plain OK box answers No here.
    if (quiet_depth > 0) return (style & 1) ? Answer::cancel : Answer::no;
    BoxRecord rec{std::string(text), std::string(caption), style};
    return handler() ? handler()(rec) : safe_answer(style);
}

QuietBoxes::QuietBoxes() { ++quiet_depth; }
QuietBoxes::~QuietBoxes() { --quiet_depth; }
bool boxes_quiet() { return quiet_depth > 0; }

BoxHandler box_handler() { return handler(); }

void set_box_handler(BoxHandler h) { handler() = std::move(h); }

Answer print_box_to_stderr(const BoxRecord& b)
{
    std::fprintf(stderr, "%s: %s\n", b.caption.c_str(), b.text.c_str());
    return safe_answer(b.style);
}

BoxRecorder::BoxRecorder()
{
    set_box_handler([this](const BoxRecord& b) {
        boxes_.push_back(b);
        if (next_ < script_.size()) return script_[next_++];
        return safe_answer(b.style);
    });
}

BoxRecorder::~BoxRecorder() { set_box_handler(print_box_to_stderr); }

std::vector<std::string> BoxRecorder::lines() const
{
    std::vector<std::string> out;
    for (const auto& b : boxes_) out.push_back(b.caption + ": " + b.text);
    return out;
}

} // namespace platform
