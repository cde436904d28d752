/*
 * Describes the installer's dialogs as templates: size, style, font and controls, with no
 * behaviour attached. The main and group dialogs have fixed content, so they are built once and
 * handed out by reference, while the input dialog is built anew for each call because its caption
 * varies. Status, prompt and edit texts start empty and are left for the code that runs the dialog
 * to fill.
 */
#include "installer/dialogs.h"

namespace installer {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;
using platform::Rect;
namespace style = platform::style;

const DialogTemplate& main_dialog()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const DialogTemplate t = [] {
        DialogTemplate d;
        d.name = "100";
        d.caption = "ZT-Install";
        d.rect = Rect::of(40, 30, 212, 172);
        // Unlike the other two templates, this one does not carry the visible style.
        d.style = style::popup | style::caption | style::system_menu | style::minimize_box;
        d.font = platform::font_of_points("Arial", 10);
        // The field and the button row share their edges: 31 on the left, and 31 + 151 = 132 + 50
        // = 182 on the right. The last button ends at x = -60 + 20 = -40 and y = -40 + 12 = -28,
        // so it lies wholly outside the dialog's area.
        d.controls = {
            {ControlKind::static_text, control::field_label, "Install to:", Rect::of(31, 94, 151, 9), 0},
            {ControlKind::edit, control::field, "", Rect::of(31, 104, 151, 12), style::border | style::auto_scroll},
            {ControlKind::static_text, control::status, "", Rect::of(31, 122, 151, 12), 0},
            {ControlKind::button, control::install, "Install", Rect::of(31, 154, 50, 14), style::default_button},
            {ControlKind::button, control::cancel, "Cancel", Rect::of(132, 154, 50, 14), 0},
            {ControlKind::button, control::outside, "", Rect::of(-60, -40, 20, 12), 0},
        };
        return d;
    }();
    return t;
}

const DialogTemplate& group_dialog()
{
    static const DialogTemplate t = [] {
        DialogTemplate d;
        d.name = "GRPDLG";
        d.caption = "Make Program Icon";
        d.rect = Rect::of(60, 40, 160, 120);
        d.style = style::popup | style::visible | style::caption | style::system_menu | style::modal_frame;
        d.font = platform::font_of_points("Arial", 8);
        // The "Skip" button carries the standard cancel id, so closing the dialog through it
        // arrives as a cancel. The two buttons stand 24 units from either side: 92 + 44 = 136 of
        // 160.
        d.controls = {
            {ControlKind::static_text, 0, "Install to Group:", Rect::of(8, 6, 100, 9), 0},
            {ControlKind::edit, control::group_name, "", Rect::of(8, 16, 144, 12), style::border | style::auto_scroll},
            {ControlKind::list_box, control::group_list, "", Rect::of(8, 32, 144, 62),
             style::border | style::sorted | style::notify | style::vertical_scroll},
            {ControlKind::button, platform::id::ok, "OK", Rect::of(24, 100, 44, 14), style::default_button},
            {ControlKind::button, platform::id::cancel, "Skip", Rect::of(92, 100, 44, 14), 0},
        };
        return d;
    }();
    return t;
}

DialogTemplate input_dialog(std::string caption)
{
    DialogTemplate d;
    d.name = "INPUT";
    // The caption was taken by value, so it can be moved into the template without touching the
    // caller's string.
    d.caption = std::move(caption);
    d.rect = Rect::of(50, 50, 180, 64);
    d.style = style::popup | style::visible | style::caption | style::system_menu | style::modal_frame;
    d.font = platform::font_of_points("Arial", 8);
    d.controls = {
        {ControlKind::static_text, control::input_prompt, "", Rect::of(8, 6, 164, 18), 0},
        {ControlKind::edit, control::input_edit, "", Rect::of(8, 26, 164, 12), style::border | style::auto_scroll},
        {ControlKind::button, platform::id::ok, "OK", Rect::of(38, 44, 44, 14), style::default_button},
        {ControlKind::button, platform::id::cancel, "Cancel", Rect::of(98, 44, 44, 14), 0},
    };
    // Returned by value: the caller owns this template, and a second input dialog does not alter
    // the first.
    return d;
}

} // namespace installer
