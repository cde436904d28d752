// The Text Wizard's start: the message, its number, its style and the
// background it is placed on.
#include "composer/text_wizard.h"

#include "composer/ask_text.h"
#include "composer/line_classes.h"
#include "composer/text_options.h"

#include "player/stage_text_editor.h"
#include "player/text_messages.h"

#include "resources/identifiers.h"

#include "platform/message_box.h"
#include "platform/timer.h"

#include <cstdio>

namespace composer {

namespace {

// Playlists written by hand often spell their commands in capitals, as
// the compiler does: ">TEXT" and ">BIGTEXT" are found in any letter case.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with(std::string_view s, std::string_view head)
{
    if (s.size() < head.size()) return false;
    for (std::size_t i = 0; i < head.size(); ++i)
        if (lower(s[i]) != head[i]) return false;
    return true;
}

bool contains(std::string_view s, std::string_view part)
{
    for (std::size_t i = 0; i + part.size() <= s.size(); ++i)
        if (starts_with(s.substr(i), part)) return true;
    return false;
}

// The quoted text of a ">bigtext" line: after its first quote, less the
// closing one.
std::string quoted_part(std::string_view line)
{
    const std::size_t quote = line.find('"');
    if (quote == std::string_view::npos) return {};
    std::string_view part = line.substr(quote + 1);
    if (!part.empty()) part.remove_suffix(1);
    return std::string(part);
}

// The first empty slot, 9 when every one holds a text.
int free_message_number(const player::Player& p)
{
    for (int n = 0; n < player::text_slot_count; ++n)
        if (p.text_slots.slot[static_cast<std::size_t>(n)].text.empty()) return n;
    return player::text_slot_count - 1;
}

// Asks for the message number until it is 0 to 9; false for Cancel.
bool ask_message_number(ComposerState& s, int& number)
{
    for (;;) {
        std::string typed = std::to_string(number);
        if (ask_text(s, wizard_caption, message_number_prompt, typed) != ask_ok) return false;
        if (typed.size() == 1 && typed[0] >= '0' && typed[0] <= '9') {
            number = typed[0] - '0';
            return true;
        }
    }
}

// The nearest image line above `position`, or -1.
int background_line(const ComposerState& s, int position)
{
    for (int i = position - 1; i >= 0; --i)
        if (is_image_line(line_text(s, i))) return i;
    return -1;
}

// The frame editor's background: the frame's image line, or one the user
// picks when that line is no picture; -1 for none.
int frame_background(ComposerState& s, int frame_line)
{
    if (frame_line >= 0 && is_image_line(line_text(s, frame_line))) return frame_line;
    return pick_line(s, background_prompt);
}

void end_without_change(ComposerState& s)
{
    s.list_busy = false;
    s.wizard = TextWizardState{};
}

// From the message's ">text" line on: the number, the style, the
// background, then the stage.
bool run_wizard(ComposerState& s, player::Player& p, const std::string& text_line, std::string_view gathered)
{
    TextWizardState& w = s.wizard;
    int number = text_line.size() > 6 && text_line[6] >= '0' && text_line[6] <= '9' ? text_line[6] - '0' : 0;
    if (!w.personalize && !w.in_frame_editor && !ask_message_number(s, number)) {
        end_without_change(s);
        return false;
    }
    w.message = number;

    s.list_busy = true;
    // The line is read as the player reads it: its place, size, style and
    // colour, and its text (a ">bigtext" message's from the parts gathered).
    p.text_buffer.assign(gathered);
    player::set_text_slot(p, text_line, 0, number);
    w.slot = p.text_slots.slot[static_cast<std::size_t>(number)];
    w.new_line = ">text " + std::to_string(number) + " size ";

    const TextStyleAnswer style = ask_text_style(s, w.slot);
    if (!style.ok) {
        end_without_change(s);
        return false;
    }
    w.new_line += style.size_text;
    const platform::Font& font = w.slot.font;
    if (font.weight == platform::weight::bold) w.new_line += " bold";
    if (font.italic) w.new_line += " italic";
    if (font.underline) w.new_line += " underline";
    if (font.family == platform::FontFamily::roman) w.new_line += " serif";
    const platform::Colour c = w.slot.colour;
    w.new_line += " color " + std::to_string((c >> 16) & 0xFF) + ' ' + std::to_string((c >> 8) & 0xFF) + ' ' +
                  std::to_string(c & 0xFF);

    const int background = w.in_frame_editor ? frame_background(s, w.frame_line) : background_line(s, w.position);
    if (background < 0) {
        end_without_change(s);
        return false;
    }
    s.mode.card_path = line_text(s, background);
    w.placement_pending = true;

    if (w.in_frame_editor) {
        // The frame is on the stage already: the editor opens on it now.
        p.text_slots.slot[static_cast<std::size_t>(number)] = w.slot;
        player::open_text_editor(p, number, true);
        return true;
    }

    platform::message_box(placement_text, "Vorlin", platform::box::ok | platform::box::icon_information);
    platform::set_timer(main_window(s), resources::timer::open_text_editor, wizard_editor_delay_ms);
    request_window(s, WindowRequest::play_card);
    return true;
}

} // namespace

bool start_new_message(ComposerState& s, player::Player& p)
{
    std::string selected;
    int position = get_selection(s, &selected);
    if (position < 0) return false;
    if (is_image_line(line_text(s, position))) ++position;
    s.wizard = TextWizardState{};
    s.wizard.position = position;

    char line[64];
    std::snprintf(line, sizeof line, ">text %d at 10 10 size 30 color 0 0 0 \"\"", free_message_number(p));
    return run_wizard(s, p, line, {});
}

namespace {

// A message's lines around line `index`: its first ">bigtext" line and
// its ">text" line, the text gathered from the ">bigtext" lines, and the
// ">text" line itself. False (after "Select >text cmd") when no ">text"
// line ends them.
struct MessageLines {
    int first = 0;
    int last = 0;
    std::string gathered;
    std::string text_line;
};

bool read_message_lines(const ComposerState& s, int index, MessageLines& m)
{
    if (index < 0 || index >= line_count(s)) return false;
    int first = index;
    while (first > 0 && contains(line_text(s, first - 1), ">bigtext ")) --first;
    int i = first;
    for (; i < line_count(s) && starts_with(line_text(s, i), ">bigtext "); ++i) {
        if (i > first) m.gathered += '\r';
        m.gathered += quoted_part(line_text(s, i));
    }
    m.text_line = line_text(s, i);
    if (!starts_with(m.text_line, ">text ")) {
        platform::message_box(select_text_command_text, wizard_caption, platform::box::ok | platform::box::icon_information);
        return false;
    }
    m.first = first;
    m.last = i;
    return true;
}

} // namespace

bool start_on_message(ComposerState& s, player::Player& p, int index, bool for_personalize)
{
    MessageLines m;
    if (!read_message_lines(s, index, m)) return false;
    s.wizard = TextWizardState{};
    s.wizard.old_first = m.first;
    s.wizard.old_last = m.last;
    s.wizard.position = m.first;
    s.wizard.personalize = for_personalize;
    return run_wizard(s, p, m.text_line, m.gathered);
}

bool start_frame_message(ComposerState& s, player::Player& p, int frame_line, int position,
                         const std::string& text_line)
{
    s.wizard = TextWizardState{};
    s.wizard.position = position;
    s.wizard.in_frame_editor = true;
    s.wizard.frame_line = frame_line;
    return run_wizard(s, p, text_line, {});
}

bool start_on_frame_message(ComposerState& s, player::Player& p, int frame_line, int index, int new_position)
{
    MessageLines m;
    if (!read_message_lines(s, index, m)) return false;
    s.wizard = TextWizardState{};
    if (new_position >= 0) {
        s.wizard.position = new_position;
    } else {
        s.wizard.old_first = m.first;
        s.wizard.old_last = m.last;
        s.wizard.position = m.first;
    }
    s.wizard.in_frame_editor = true;
    s.wizard.frame_line = frame_line;
    return run_wizard(s, p, m.text_line, m.gathered);
}

} // namespace composer
