/*
 * Edits the message of one text slot in place, through keys, typed characters, mouse drags and
 * clipboard commands. A request only stores a slot and starts a timer; when that timer is handled,
 * the stored slot is taken and opened. The caret's slot number doubles as the open state, so each
 * input handler tests it before touching the slot's text. Edits and drags end by showing the caret
 * and repainting the stage.
 */
#include "player/stage_text_editor.h"

#include "player/player.h"

#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "platform/timer.h"

#include <algorithm>
#include <string>

namespace player {

namespace {

constexpr int paste_command = 701;
constexpr int copy_command = 702;
constexpr int cut_command = 703;

// The index is not checked here: call it only once the caret's slot is known to be in range.
TextSlot& edited_slot(Player& p) { return p.text_slots.slot[static_cast<std::size_t>(p.caret.slot)]; }

// After every change the caret is shown and the stage painted again.
void show_change(Player& p)
{
    // An edit during the hidden half of a blink brings the caret back at once.
    p.caret.shown = true;
    p.window.invalidate();
}

void insert_at_caret(Player& p, std::string_view typed)
{
    std::string& text = edited_slot(p).text;
    // Input past the capacity is cut, not refused: with room for 3, pasting 5 characters keeps the
    // first 3 and moves the caret by 3.
    const std::size_t room = text.size() < text_buffer_capacity ? text_buffer_capacity - text.size() : 0;
    typed = typed.substr(0, room);
    text.insert(p.caret.position, typed);
    p.caret.position += typed.size();
}

} // namespace

void request_text_editor(Player& p, int slot)
{
    if (slot < 0 || slot >= text_slot_count) {
        platform::message_box(text_range_text, "Vorlin", platform::box::ok | platform::box::icon_exclamation);
        slot = 0;
    }
    p.editor.pending_slot = slot;
    platform::set_timer(p.window.handle(), open_editor_timer, open_editor_delay_ms);
}

bool open_requested_text_editor(Player& p)
{
    const int slot = p.editor.pending_slot;
    // Taken once: without a new request, the next call finds -1 and returns false.
    p.editor.pending_slot = -1;
    if (slot < 0) return false;
    open_text_editor(p, slot, false);
    return true;
}

void open_text_editor(Player& p, int slot, bool placing)
{
    if (slot < 0 || slot >= text_slot_count) return;
    p.caret.slot = slot;
    // Text longer than the capacity loses its tail here, so the caret starts within bounds.
    p.caret.position = std::min(edited_slot(p).text.size(), text_buffer_capacity);
    edited_slot(p).text.resize(p.caret.position);
    p.editor.placing = placing;
    p.editor.hold.reset();
    show_change(p);
    platform::set_timer(p.window.handle(), caret_timer, caret_blink_ms);
}

void close_text_editor(Player& p)
{
    if (!text_editor_open(p)) return;
    platform::kill_timer(p.window.handle(), caret_timer);
    p.caret = TextCaret{};
    p.editor.placing = false;
    p.editor.hold.reset();
    p.window.invalidate();
}

bool text_editor_open(const Player& p) { return p.caret.slot >= 0 && p.caret.slot < text_slot_count; }

void blink_caret(Player& p)
{
    if (!text_editor_open(p)) return;
    platform::set_timer(p.window.handle(), caret_timer, caret_blink_ms);
    p.caret.shown = !p.caret.shown;
    p.window.invalidate();
}

bool text_editor_key(Player& p, const platform::event::Key& key)
{
    if (!text_editor_open(p)) return false;
    if (!key.down) return true;
    std::string& text = edited_slot(p).text;
    std::size_t& at = p.caret.position;
    // The caret is clamped first, since the erasing and searching below rely on a position within
    // the text.
    at = std::min(at, text.size());
    switch (key.code) {
    case platform::key::left:
        if (at > 0) --at;
        break;
    case platform::key::right:
        if (at < text.size()) ++at;
        break;
    case platform::key::up: {
        // Up goes to the nearest carriage return before the caret, without keeping the column: in
        // "ab\rcd", 4 becomes 2, then 0. At 0 the search is skipped, as at - 1 would wrap.
        const std::size_t cr = at > 0 ? text.rfind('\r', at - 1) : std::string::npos;
        at = cr == std::string::npos ? 0 : cr;
        break;
    }
    case platform::key::down: {
        // Starting at + 1 steps over a return the caret already stands on; with none left, the
        // caret goes to the end.
        const std::size_t cr = text.find('\r', at + 1);
        at = cr == std::string::npos ? text.size() : cr;
        break;
    }
    case platform::key::del:
        if (at < text.size()) text.erase(at, 1);
        break;
    default: return true;   // typed keys arrive as characters
    }
    show_change(p);
    return true;
}

bool text_editor_character(Player& p, unsigned code)
{
    if (!text_editor_open(p)) return false;
    std::string& text = edited_slot(p).text;
    std::size_t& at = p.caret.position;
    at = std::min(at, text.size());
    if (code == platform::key::backspace) {
        // With "abc" and the caret at 2, this removes "b" and leaves the caret at 1.
        if (at > 0) text.erase(--at, 1);
    } else if (code == platform::key::enter || (code >= 0x20 && code <= 0xFF)) {
        // Enter gives the carriage return that separates a message's lines.
        insert_at_caret(p, std::string(1, static_cast<char>(code)));
    } else {
        return true;
    }
    show_change(p);
    return true;
}

bool text_editor_mouse(Player& p, const platform::event::Mouse& mouse)
{
    if (!text_editor_open(p) || !p.editor.placing) return false;
    TextSlot& slot = edited_slot(p);
    switch (mouse.action) {
    case platform::msg::left_button_down:
        // Keeping the offset stops the message jumping to the pointer: at (100, 50) pressed at
        // (110, 60), the hold is (-10, -10), and moving to (130, 80) puts it at (120, 70).
        p.editor.hold = platform::Point{slot.position.x - mouse.at.x, slot.position.y - mouse.at.y};
        return true;
    case platform::msg::mouse_move:
        if (!p.editor.hold || (mouse.keys & platform::mouse_flag::left) == 0) return true;
        slot.position = {mouse.at.x + p.editor.hold->x, mouse.at.y + p.editor.hold->y};
        show_change(p);
        return true;
    case platform::msg::left_button_up: p.editor.hold.reset(); return true;
    default: return false;
    }
}

bool text_editor_command(Player& p, int id)
{
    if (!text_editor_open(p)) return false;
    std::string& text = edited_slot(p).text;
    switch (id) {
    case paste_command:
        if (const auto pasted = platform::clipboard_text()) insert_at_caret(p, *pasted);
        break;
    case copy_command: platform::set_clipboard_text(text); break;
    case cut_command:
        // Copied before the clear, which would otherwise leave nothing to cut.
        platform::set_clipboard_text(text);
        text.clear();
        p.caret.position = 0;
        break;
    default: return false;
    }
    show_change(p);
    return true;
}

} // namespace player
