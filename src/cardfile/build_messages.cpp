/*
 * Stands between the build and the message handler installed before it. The constructor installs
 * take(), which puts the playlist line into the caption and holds plain messages back, merging
 * repeats; flush() hands them on when a question comes or the object ends. The build's state is
 * held by reference and read as each message arrives, so it must outlive this object.
 */
#include "cardfile/build_messages.h"

#include <utility>

#include "cardfile/build_card.h"

namespace cardfile {

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Where `part` stands in `text` without regard to letter case.
std::size_t find_ignoring_case(std::string_view text, std::string_view part)
{
    // An empty caption counts as not found, so as_written hands it back unchanged.
    if (part.empty() || part.size() > text.size()) return std::string_view::npos;
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < part.size() && upper(text[at + i]) == upper(part[i])) ++i;
        if (i == part.size()) return at;
    }
    return std::string_view::npos;
}

} // namespace

BuildMessages::BuildMessages(std::string playlist_name, std::vector<std::string> lines, const BuildState& build)
    : playlist_name_(std::move(playlist_name)), lines_(std::move(lines)), build_(build),
      previous_(platform::box_handler())
{
    // The handler captures this object's address, so the destructor has to put the earlier handler
    // back before the object is gone.
    platform::set_box_handler([this](const platform::BoxRecord& box) { return take(box); });
}

BuildMessages::~BuildMessages()
{
    flush();
    platform::set_box_handler(previous_);
}

std::string BuildMessages::place(std::size_t index) const
{
    // Indexes count from 0 and messages from 1: index 4 of "card.txt" gives "card.txt:5: ".
    return playlist_name_ + ":" + std::to_string(index + 1) + ": ";
}

std::string BuildMessages::as_written(std::size_t index, const std::string& caption) const
{
    // The index must lie within lines_; take() checks that first. With the line "Photo.gif", the
    // caption "PHOTO.GIF" comes back as "Photo.gif".
    const std::string& line = lines_[index];
    const std::size_t at = find_ignoring_case(line, caption);
    return at == std::string::npos ? caption : line.substr(at, caption.size());
}

platform::Answer BuildMessages::take(const platform::BoxRecord& box)
{
    // Everything but the rebuilding notice counts as an error, questions included, whatever their
    // answer.
    if (box.text != rebuilding_text) error_shown_ = true;
    const BuildState& state = build_;
    platform::BoxRecord shown = box;
    if (state.pass > 0 && state.line_index < lines_.size())
        shown.caption = place(state.line_index) + as_written(state.line_index, box.caption);

    // A question needs its answer now, so the held messages go out first to keep their order.
    // Without an earlier handler, safe_answer decides.
    if ((box.style & platform::box::buttons_mask) != platform::box::ok) {
        flush();
        return previous_ ? previous_(shown) : platform::safe_answer(box.style);
    }
    const std::string key = box.caption + '\n' + box.text;
    for (Held& h : held_) {
        if (h.key == key) {
            ++h.count;
            return platform::Answer::ok;
        }
    }
    held_.push_back({std::move(shown), key, 1});
    return platform::Answer::ok;
}

void BuildMessages::flush()
{
    // The list is emptied before the handler is called, so a message arriving meanwhile starts a
    // new list instead of changing the one being walked.
    std::vector<Held> held = std::exchange(held_, {});
    for (Held& h : held) {
        if (h.count > 1) h.box.text += " (" + std::to_string(h.count) + " times)";
        if (previous_) previous_(h.box);
    }
}

std::string BuildMessages::warning_line(std::size_t line_index, std::string_view text) const
{
    std::string out = place(line_index) + "warning: " + std::string(text);
    if (line_index < lines_.size()) out += ": " + lines_[line_index];
    return out + "\n";
}

} // namespace cardfile
