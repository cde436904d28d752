#include "workshop/message_click.h"

#include "workshop/list_edit.h"

#include "composer/main_list.h"
#include "composer/text_wizard.h"

#include "platform/message_box.h"

#include <cctype>
#include <string>

namespace workshop {

namespace {

// A press this far beside or below the box a message was last drawn in,
// or this far above it, still takes the message.
constexpr int side_reach = 5;
constexpr int top_reach = 2;

bool on_message(const player::TextSlot& t, platform::Point at)
{
    return !t.text.empty() && at.x > t.position.x - side_reach && at.x < t.extent_right + side_reach &&
           at.y > t.position.y - top_reach && at.y < t.extent_bottom + side_reach;
}

// ">text N", in any letter case (hand-written playlists often use capitals).
bool is_text_line_of(std::string_view line, int slot)
{
    const std::string head = ">text " + std::to_string(slot);
    if (line.size() < head.size()) return false;
    for (std::size_t i = 0; i < head.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != head[i]) return false;
    return true;
}

} // namespace

int message_at(const player::Player& p, platform::Point at)
{
    for (int n = 0; n < player::text_slot_count; ++n)
        if (on_message(p.text_slots.slot[static_cast<std::size_t>(n)], at)) return n;
    return -1;
}

bool edit_clicked_message(Workshop& w, platform::Point at)
{
    const int slot = message_at(w.player, at);
    if (slot < 0) return false;
    composer::ComposerState& s = w.composer;
    const int frame = w.editor.current_frame;
    const int hold = composer::find_line(s, composer::FindMode::prefix, frame, ">delay");
    const int start = hold > frame ? hold : w.editor.frame_end;

    // Upwards from the hold line; past the frame's picture the message
    // comes from an earlier frame, and the user says once whether its
    // lines there are replaced.
    platform::Answer earlier = platform::Answer::yes;
    bool asked = false;
    for (int i = start; i >= 0; --i) {
        if (i < frame && !asked) {
            asked = true;
            earlier = platform::message_box("Replace original text in prior frame?", "Vorlin", platform::box::yes_no_cancel);
            if (earlier == platform::Answer::cancel) return true;
        }
        if (!is_text_line_of(workshop::line_text(s, i), slot)) continue;
        // After No the old lines stay where they are and the edited message
        // goes in right after this frame's picture.
        const int new_position = earlier == platform::Answer::no ? frame + 1 : -1;
        composer::start_on_frame_message(s, w.player, frame, i, new_position);
        return true;
    }
    return false;
}

} // namespace workshop
