#include "workshop/text_commands.h"

#include "workshop/frame_steps.h"
#include "workshop/list_edit.h"

#include "composer/line_classes.h"
#include "composer/list_commands.h"
#include "composer/main_list.h"
#include "composer/text_wizard.h"
#include "player/stage_text_editor.h"
#include "resources/identifiers.h"

#include "platform/clipboard.h"
#include "platform/window.h"

#include <algorithm>
#include <cstdio>

namespace workshop {

namespace {

// The first slot without a text, 9 when every one holds one.
int free_slot(const player::Player& p)
{
    for (int n = 0; n < player::text_slot_count; ++n)
        if (p.text_slots.slot[static_cast<std::size_t>(n)].text.empty()) return n;
    return player::text_slot_count - 1;
}

player::TextSlot& typed_slot(player::Player& p) { return p.text_slots.slot[static_cast<std::size_t>(p.caret.slot)]; }

} // namespace

std::string new_message_line(int slot)
{
    char line[64];
    std::snprintf(line, sizeof line, ">text %d at 10 10 size 30 color 0 0 0 \"\"", slot);
    return line;
}

bool text_add(Workshop& w)
{
    composer::ComposerState& s = w.composer;
    const int frame = w.editor.current_frame;
    // The message goes after the frame's picture and its clearalls.
    int position = composer::skip_clearall(s, frame + 1);
    if (composer::is_image_line(workshop::line_text(s, position))) ++position;
    const std::string line = new_message_line(free_slot(w.player));

    // A line of that slot already in the frame (before its hold line) is
    // edited instead of a second one written.
    const int found = composer::find_line(s, composer::FindMode::prefix, frame, std::string_view(line).substr(0, 7));
    const bool started = found > frame && found < composer::get_selection(s)
                             ? composer::start_on_frame_message(s, w.player, frame, found)
                             : composer::start_frame_message(s, w.player, frame, position, line);
    // The wizard set the slot from its line before the style was asked: a
    // Cancel there builds the frame again, with the message that slot held.
    if (!started) rebuild(w);
    return started;
}

void text_cut_or_copy(Workshop& w, bool cut)
{
    // They act on the message being typed on the stage; with none being
    // typed they change nothing but the saved mark.
    w.composer.card_saved = false;
    player::Player& p = w.player;
    if (!player::text_editor_open(p)) return;
    std::string& text = typed_slot(p).text;
    // Control 103 carries the text, as for the list's lines.
    platform::set_item_text(composer::main_window(w.composer), resources::control::clipboard_edit, text);
    platform::set_clipboard_text(text);
    if (!cut) return;
    text.clear();
    p.caret.position = 0;
    p.caret.shown = true;
    p.window.invalidate();
}

bool text_paste(Workshop& w)
{
    player::Player& p = w.player;
    if (!player::text_editor_open(p)) return false;
    const std::string pasted = composer::read_pasted_item(w.composer);
    std::string& text = typed_slot(p).text;
    const std::size_t room = text.size() < player::text_buffer_capacity ? player::text_buffer_capacity - text.size() : 0;
    const std::size_t added = std::min(pasted.size(), room);
    text.append(pasted, 0, added);
    p.caret.position = std::min(p.caret.position + added, text.size());
    p.caret.shown = true;
    p.window.invalidate();
    return true;
}

} // namespace workshop
