// Edit > Cut, Copy and Paste on the main list, and the Delete key.
#include "composer/list_commands.h"

#include "composer/ask_text.h"
#include "composer/composer_state.h"
#include "composer/line_classes.h"
#include "composer/main_list.h"

#include "codecs/bmp_file.h"
#include "player/decode_messages.h"
#include "resources/identifiers.h"

#include "platform/clipboard.h"
#include "platform/file.h"
#include "platform/message_box.h"
#include "platform/window.h"

#include <cctype>
#include <string>

namespace composer {

namespace {

// Cut and Copy: the selected line (the last one when nothing is selected)
// goes to the clipboard as plain text; Cut also removes it.
void take_line(ComposerState& s, bool cut)
{
    // The Vazere Zidirire's own Cut and Copy act on its message text.
    if (s.mode.visual_mode) return;
    std::string text;
    const int i = get_selection(s, &text);
    if (i < 0) {
        platform::message_box("No item selected!", "", platform::box::icon_exclamation);
        s.card_saved = false;
        return;
    }
    // With nothing selected the text comes from the last line itself.
    get_line(s, i, text);
    if (cut) delete_line(s, i);
    select_line(s, i);
    // Control 103 carries the text, as the window's clipboard conduit.
    platform::set_item_text(main_window(s), resources::control::clipboard_edit, text);
    platform::set_clipboard_text(text);
    s.card_saved = false;
}

// A picture on the clipboard written as a BMP file under a name the user
// gives; the name, or an empty text when there is no picture or the user
// declined.
std::string paste_picture(ComposerState& s)
{
    const auto picture = platform::clipboard_image();
    if (!picture) return {};
    codecs::CapturedImage captured;
    if (!player::capture_picture(*picture, captured)) return {};
    std::string name;
    if (ask_text(s, "Vorlin", "Short unique name for this object:", name) != ask_ok || name.empty()) return {};
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name.find('.') == std::string::npos) name += ".BMP";
    if (platform::file_exists(name) &&
        platform::message_box("Overwrite existing file(s)?", "Vorlin", platform::box::ok_cancel) !=
            platform::Answer::ok)
        return {};
    if (!codecs::write_bmp_file(name, captured)) {
        platform::message_box("Unable to write " + name, "Vorlin", platform::box::ok);
        return {};
    }
    return name;
}

// The clipboard's text, at most one line's worth, without line feeds and
// tabs (carriage returns stay).
std::string paste_text()
{
    const auto text = platform::clipboard_text();
    if (!text) return {};
    std::string line = text->substr(0, line_capacity);
    std::erase_if(line, [](char c) { return c == '\n' || c == '\t'; });
    return line;
}

// Items are not drawn while the clipboard is read.
struct ListBusy {
    explicit ListBusy(ComposerState& state) : s(state) { s.list_busy = true; }
    ~ListBusy() { s.list_busy = false; }
    ListBusy(const ListBusy&) = delete;
    ListBusy& operator=(const ListBusy&) = delete;
    ComposerState& s;
};

} // namespace

void cut_line(ComposerState& s) { take_line(s, true); }
void copy_line(ComposerState& s) { take_line(s, false); }

std::string read_pasted_item(ComposerState& s)
{
    ListBusy busy(s);
    std::string text = paste_picture(s);
    if (text.empty()) text = paste_text();
    return text;
}

void paste_line(ComposerState& s)
{
    // The frame editor takes what is pasted as an object itself.
    if (s.mode.visual_mode) return;
    std::string text = read_pasted_item(s);
    if (text.empty()) return;
    if (is_image_line(text)) {
        add_image_line(s, text);
        return;
    }
    make_relative(s, text);
    insert_at_selection(s, text);
}

// Delete: the line goes without touching the clipboard; like Cut it acts
// on the last line when nothing is selected, but the empty terminator stays.
void delete_selected_line(ComposerState& s)
{
    if (s.mode.visual_mode) return;
    std::string text;
    const int i = get_selection(s, &text);
    if (i < 0 || (i == line_count(s) - 1 && line_text(s, i).empty())) return;
    delete_line(s, i);
    select_line(s, i < line_count(s) ? i : -1);
    s.card_saved = false;
}

} // namespace composer
