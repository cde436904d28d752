/*
 * Lays out two small dialogs as data: a one-line text question and a list to pick from. Each
 * function fills its template on the first call and returns a reference to that same constant
 * object from then on, so callers share it and need not copy or free it.
 */
#include "resources/composer_dialogs.h"

namespace resources {

using platform::ControlKind;
using platform::Rect;
namespace style = platform::style;

const platform::DialogTemplate& input_dialog()
{
    static const platform::DialogTemplate tmpl = [] {
        platform::DialogTemplate t;
        t.name = "INPUT";
        t.rect = Rect::of(40, 40, 225, 66);
        t.style = style::popup | style::visible | style::caption | style::system_menu | style::modal_frame;
        t.font = platform::font_of_points("Arial", 8);
        // View, Run and Text Wizard start hidden, yet their places in the button row are fixed, so
        // showing one moves nothing. View and Run carry 912 and 913, the same numbers as
        // cmd::view_file and cmd::run_file.
        t.controls = {
            {ControlKind::static_text, input_control::prompt, "", Rect::of(8, 4, 209, 18), 0},
            {ControlKind::edit, input_control::text, "", Rect::of(8, 24, 209, 12),
             style::auto_scroll | style::border},
            {ControlKind::button, platform::id::ok, "OK", Rect::of(8, 44, 36, 14), style::default_button},
            {ControlKind::button, platform::id::cancel, "Cancel", Rect::of(50, 44, 36, 14), 0},
            {ControlKind::button, input_control::view, "View", Rect::of(96, 44, 36, 14), style::hidden},
            {ControlKind::button, input_control::run, "Run", Rect::of(138, 44, 36, 14), style::hidden},
            {ControlKind::button, input_control::text_wizard, "Text Wizard", Rect::of(180, 44, 40, 14),
             style::hidden},
        };
        return t;
    }();
    return tmpl;
}

const platform::DialogTemplate& gli_dlg()
{
    static const platform::DialogTemplate tmpl = [] {
        platform::DialogTemplate t;
        t.name = "GLI_DLG";
        t.rect = Rect::of(40, 30, 200, 150);
        t.style = style::popup | style::visible | style::caption | style::system_menu | style::modal_frame;
        t.font = platform::font_of_points("Arial", 8);
        // The list ends at 16 + 108 = 124, six units above the buttons at 130. style::notify makes
        // it report selections and double clicks to the dialog procedure.
        t.controls = {
            {ControlKind::static_text, pick_control::prompt, "", Rect::of(8, 4, 184, 10), 0},
            {ControlKind::list_box, pick_control::list, "", Rect::of(8, 16, 184, 108),
             style::notify | style::vertical_scroll | style::border},
            {ControlKind::button, platform::id::ok, "OK", Rect::of(50, 130, 40, 14), style::default_button},
            {ControlKind::button, platform::id::cancel, "Cancel", Rect::of(110, 130, 40, 14), 0},
        };
        return t;
    }();
    return tmpl;
}

} // namespace resources
