// The Text Wizard's placing and finish: the message onto the stage's
// editor, and back in the composer its lines in place of the old ones.
#include "composer/text_wizard.h"

#include "player/stage_text_editor.h"

#include "platform/paint.h"

#include <algorithm>

namespace composer {

namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

} // namespace

void open_wizard_editor(ComposerState& s, player::Player& p)
{
    TextWizardState& w = s.wizard;
    if (!w.placement_pending) return;
    // The stage's player is a new one since the wizard read the line: the
    // message goes onto its slot now.
    p.text_slots.slot[static_cast<std::size_t>(w.message)] = w.slot;
    player::open_text_editor(p, w.message, true);
}

std::vector<std::string> message_lines(std::string new_line, std::string_view text)
{
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    if (new_line.size() + text.size() < bigtext_threshold && text.find('\r') == std::string_view::npos) {
        lines.push_back(new_line + ' ' + quoted(text));
        return lines;
    }
    new_line += " bigtext";
    for (;;) {
        const std::size_t cr = text.find('\r');
        std::string_view part = text.substr(0, cr);
        // A part longer than a line can carry goes on in the next line.
        do {
            lines.push_back(">bigtext " + quoted(part.substr(0, bigtext_part_limit)));
            part.remove_prefix(std::min(part.size(), bigtext_part_limit));
        } while (!part.empty());
        if (cr == std::string_view::npos) break;
        text.remove_prefix(cr + 1);
        // A line feed pasted after the carriage return belongs to it.
        if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    }
    lines.push_back(new_line);
    return lines;
}

bool finish_text_wizard(ComposerState& s, player::Player& p)
{
    TextWizardState& w = s.wizard;
    if (!w.placement_pending) return false;
    player::close_text_editor(p);
    player::TextSlot& slot = p.text_slots.slot[static_cast<std::size_t>(w.message)];
    w.new_line += " at " + std::to_string(slot.position.x) + ' ' + std::to_string(slot.position.y);
    const std::string text = std::move(slot.text);
    slot.text.clear();
    w.placement_pending = false;

    if (w.old_first >= 0) {
        for (int i = w.old_last; i >= w.old_first; --i) delete_line(s, w.old_first);
    }
    s.insertion_index = w.position;
    int last_inserted = -1;
    for (const std::string& line : message_lines(w.new_line, text)) {
        last_inserted = s.insertion_index;
        insert_line(s, line);
    }
    s.card_saved = false;
    s.list_busy = false;
    platform::invalidate(main_window(s), true);
    // Where a walk over the card's items goes on: after the new lines, or
    // after the line before a message that was removed.
    w.position = last_inserted >= 0 ? last_inserted : w.old_first - 1;
    return true;
}

} // namespace composer
