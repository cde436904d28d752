// TEXTOPTS with OPTIONSDLG.
#include "composer/text_options.h"

#include "composer/composer_state.h"

#include "resources/wizard_dialogs.h"

#include "platform/message_box.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/window.h"

#include <charconv>

namespace composer {

namespace {

using platform::FALSE;
using platform::Result;
using platform::TRUE;
using platform::Window;
namespace event = platform::event;
namespace c = resources::text_style_control;

// The size box is read up to this many characters.
constexpr std::size_t size_text_limit = 32;

// Font and colour edits go through the references into the caller's own slot as they happen; the
// answer is the one part the request owns.
struct StyleRequest {
    player::TextSlot& slot;
    platform::CustomColours& custom;
    TextStyleAnswer answer;
};

bool is_check_box(int id) { return id == c::bold || id == c::italic || id == c::underline || id == c::serif; }

// The slot's font as the dialog now says; false (and the user told) when
// the size box holds no usable size.
bool rebuild_font(StyleRequest& r, Window dialog)
{
    // The cut comes before parsing, so the text checked and the text kept in the answer are the
    // same, at most 32 characters.
    const std::string typed = platform::item_text(dialog, c::size).substr(0, size_text_limit);
    const auto height = text_size_of(typed);
    // The slot has not been touched yet, so a refused size leaves its font as it was. Check boxes
    // already toggled stay toggled and are read at the next attempt.
    if (!height) {
        platform::message_box(text_size_text, "Select Text Style", platform::box::ok | platform::box::icon_exclamation);
        platform::set_focus(platform::dialog_item(dialog, c::size));
        return false;
    }
    platform::Font& font = r.slot.font;
    font.weight = platform::is_dialog_button_checked(dialog, c::bold) ? platform::weight::bold : platform::weight::normal;
    font.italic = platform::is_dialog_button_checked(dialog, c::italic);
    font.underline = platform::is_dialog_button_checked(dialog, c::underline);
    font.family = platform::is_dialog_button_checked(dialog, c::serif) ? platform::FontFamily::roman
                                                                       : platform::FontFamily::swiss;
    font.height = *height;
    r.answer.size_text = typed;
    // The sample is drawn from the slot during Paint, so without this request the window would go
    // on showing the old style.
    platform::invalidate(dialog, true);
    return true;
}

// Returns TRUE for a message it has dealt with and FALSE for the rest. Init copies the slot into
// the controls; the commands copy the controls back through rebuild_font.
Result OPTIONSDLG(StyleRequest& r, Window dialog, const platform::Message& message)
{
    if (platform::as<event::Init>(message)) {
        const platform::Font& font = r.slot.font;
        platform::check_dialog_button(dialog, c::bold, font.weight == platform::weight::bold);
        platform::check_dialog_button(dialog, c::italic, font.italic);
        platform::check_dialog_button(dialog, c::underline, font.underline);
        platform::check_dialog_button(dialog, c::serif, font.family == platform::FontFamily::roman);
        r.answer.size_text = std::to_string(font.height);
        platform::set_item_text(dialog, c::size, r.answer.size_text);
        return TRUE;
    }
    if (const auto* paint = platform::as<event::Paint>(message)) {
        if (paint->info.surface)
            platform::draw_text(*paint->info.surface, r.slot.font, 10, 10, text_sample, r.slot.colour);
        return TRUE;
    }
    if (const auto* command = platform::as<event::Command>(message)) {
        const int id = command->id;
        if (id == c::cancel) {
            platform::end_dialog(dialog, c::cancel);
            return TRUE;
        }
        if (id == c::colour) {
            // A dismissed chooser leaves the colour alone. A chosen one is stored before the size
            // is checked, so a bad size does not undo it; the result of rebuild_font can be
            // ignored because the dialog stays open either way.
            if (const auto chosen = platform::choose_colour(r.slot.colour, r.custom)) r.slot.colour = *chosen;
            rebuild_font(r, dialog);
            return TRUE;
        }
        if (id == c::resize || id == c::ok || is_check_box(id)) {
            // The box is flipped here, before rebuild_font reads the boxes; in the other order the
            // font would lag one click behind.
            if (is_check_box(id))
                platform::check_dialog_button(dialog, id, !platform::is_dialog_button_checked(dialog, id));
            // A bad size stops OK as well, so the answer becomes ok only once the font has a
            // height in range.
            if (!rebuild_font(r, dialog)) return TRUE;
            if (id == c::ok) {
                r.answer.ok = true;
                platform::end_dialog(dialog, c::ok);
            }
            return TRUE;
        }
        return FALSE;
    }
    if (const auto* key = platform::as<event::Key>(message); key && key->down) {
        // The keys re-enter as commands, so Enter passes the same size check as the OK button.
        if (key->code == platform::key::enter) return OPTIONSDLG(r, dialog, event::Command{c::ok});
        if (key->code == platform::key::escape) return OPTIONSDLG(r, dialog, event::Command{c::cancel});
        return FALSE;
    }
    if (const auto* sys = platform::as<event::SysCommand>(message); sys && sys->id == platform::syscmd::close) {
        platform::end_dialog(dialog, c::cancel);
        return TRUE;
    }
    return FALSE;
}

} // namespace

// Only spaces at the ends are dropped, and what is left must be a number to its last character: "
// 30 " gives 30, while "30px" and "3 0" give nothing.
std::optional<int> text_size_of(std::string_view typed)
{
    while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
    while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
    // An overflowing number sets the error, and trailing characters leave `end` short of the
    // text's end. A minus sign does parse, so "-5" is turned down by the range check below.
    if (typed.empty() || error != std::errc() || end != typed.data() + typed.size()) return std::nullopt;
    if (value < smallest_text_size || value > largest_text_size) return std::nullopt;
    return value;
}

TextStyleAnswer ask_text_style(ComposerState& s, player::TextSlot& slot)
{
    // The callback holds this local by reference, and the answer is read right after the call, so
    // the dialog must have ended by the time dialog_box returns.
    StyleRequest request{slot, s.custom_colours, {}};
    platform::dialog_box(
        resources::textopts_dialog(),
        [&request](Window dialog, const platform::Message& message) { return OPTIONSDLG(request, dialog, message); },
        main_window(s));
    // Init has already filled size_text, so a cancelled dialog returns a fresh answer rather than
    // that leftover.
    if (!request.answer.ok) return {};
    return request.answer;
}

} // namespace composer
