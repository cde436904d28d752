/*
 * Puts a counting handler in front of the installed message box handler, then restores that one
 * and hands it the counts.
 */
#include "shell/render_limits.h"

namespace shell {

RenderMessages::RenderMessages() : previous_(platform::box_handler())
{
    platform::set_box_handler([this](const platform::BoxRecord& box) { return take(box); });
}

RenderMessages::~RenderMessages()
{
    // Put back first, so the counts below are not themselves counted and no handler keeps pointing
    // to this object.
    platform::set_box_handler(previous_);
    if (!previous_) return;
    for (Seen& s : seen_) {
        if (s.count < 2) continue;
        s.box.text += " (" + std::to_string(s.count) + " times)";
        previous_(s.box);
    }
    if (not_shown_ > 0)
        previous_({std::to_string(not_shown_) + " more messages were not shown.", "vorlin", platform::box::ok});
}

platform::Answer RenderMessages::take(const platform::BoxRecord& box)
{
    const auto hand_on = [this](const platform::BoxRecord& b) {
        return previous_ ? previous_(b) : platform::safe_answer(b.style);
    };
    // Other buttons ask a question, whose answer must come from the handler each time.
    if ((box.style & platform::box::buttons_mask) != platform::box::ok) return hand_on(box);
    for (Seen& s : seen_) {
        if (s.box.text == box.text && s.box.caption == box.caption) {
            ++s.count;
            return platform::Answer::ok;
        }
    }
    if (seen_.size() >= max_distinct_messages) {
        // Counts showings, not different texts.
        ++not_shown_;
        return platform::Answer::ok;
    }
    seen_.push_back({box, 1});
    return hand_on(box);
}

} // namespace shell
