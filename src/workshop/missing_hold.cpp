// The remembered hold line and the question for a frame without one.

#include "workshop/missing_hold.h"

#include "workshop/list_edit.h"

#include "composer/ask_text.h"

#include "platform/message_box.h"
#include "platform/profile.h"

#include <string>

namespace workshop {

bool set_last_hold(FrameEditor& editor, std::string_view line)
{
    // A longer line would be cut where it is kept; refusing it keeps the
    // time the author typed from silently becoming another one.
    if (line.size() > last_hold_capacity) {
        platform::message_box(std::string(hold_too_long_text) + std::string(line), "Vorlin", platform::box::icon_exclamation);
        return false;
    }
    editor.last_hold = line;
    platform::write_profile_string("Mirawen", last_hold_key, editor.last_hold);
    return true;
}

int ask_missing_hold(composer::ComposerState& composer, FrameEditor& editor, int next)
{
    std::string prompt = "Frame " + std::to_string(editor.frame_number + 1) + "(?) missing delay before: ";
    prompt += line_text(composer, next);
    std::string value = editor.last_hold.size() > hold_prefix.size() ? editor.last_hold.substr(hold_prefix.size()) : std::string{};
    if (composer::ask_text(composer, "Vorlin", prompt, value) != composer::ask_ok) return -1;
    const std::string line = std::string(hold_prefix) + value;
    if (!set_last_hold(editor, line)) return -1;
    // The last frame ends past the terminator; its hold goes before it, so
    // the terminator stays the list's last line.
    const int count = line_count(composer);
    if (next >= count && count > 0 && line_text(composer, count - 1).empty()) next = count - 1;
    insert_at(composer, next, line);
    select_line(composer, next);
    return next;
}

} // namespace workshop
