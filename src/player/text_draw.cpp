// Drawing the text slots on the stage: each line where the last one's
// font height ends, the extents the messages reached, and the editor's
// caret.

#include "player/text_messages.h"

#include "player/player.h"
#include "player/text_slots.h"

#include "platform/text.h"

#include <algorithm>

namespace player {

namespace {

// The bottom extent lies this far below the top of the last line.
constexpr int extent_below_last_line = 20;
// The caret stands this far left of the place it marks.
constexpr int caret_offset = 2;

// The caret of slot n in its shown phase: "|" on the line that holds the
// caret's place, just left of it.
void draw_caret(platform::Surface& stage, const TextSlot& s, std::size_t position)
{
    const std::string_view text = s.text;
    position = std::min(position, text.size());
    std::size_t line_start = 0;
    int y = s.position.y;
    for (std::size_t i = 0; i < position; ++i) {
        if (text[i] != '\r') continue;
        line_start = i + 1;
        if (line_start < text.size() && text[line_start] == '\n') ++line_start;
        y += s.font.height;
    }
    line_start = std::min(line_start, position);
    const int x = s.position.x + platform::text_extent(s.font, text.substr(line_start, position - line_start)).width;
    platform::draw_text(stage, s.font, x - caret_offset, y, "|", s.colour);
}

} // namespace

// Lines end at carriage returns, and a line feed right after one is left
// out; lines are neither wrapped nor clipped.
void draw_text_slots(Player& p, platform::Surface& stage)
{
    const TextCaret& caret = p.caret;
    for (int n = 0; n < text_slot_count; ++n) {
        TextSlot& s = p.text_slots.slot[static_cast<std::size_t>(n)];
        const bool caret_here = caret.slot == n && caret.shown;
        if (s.text.empty()) {
            // A message being typed shows its caret before its first letter.
            if (caret_here) draw_caret(stage, s, 0);
            continue;
        }
        std::string_view rest = s.text;
        int y = s.position.y;
        int right = 0;
        for (;;) {
            const std::size_t end = rest.find('\r');
            const std::string_view line = rest.substr(0, end);
            platform::draw_text(stage, s.font, s.position.x, y, line, s.colour);
            right = std::max(right, s.position.x + platform::text_extent(s.font, line).width);
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
            if (!rest.empty() && rest.front() == '\n') rest.remove_prefix(1);
            if (rest.empty()) break;
            y += s.font.height;
        }
        s.extent_right = right;
        s.extent_bottom = y + extent_below_last_line;
        if (caret_here) draw_caret(stage, s, caret.position);
    }
}

} // namespace player
