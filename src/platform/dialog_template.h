#pragma once
// Dialog templates: a dialog described as data, as resource files did.
// Positions and sizes are in dialog units (see map_dialog_rect in window.h),
// which follow the dialog's font, so a layout keeps its proportions.

#include "platform/messages.h"
#include "platform/text.h"

#include <string>
#include <vector>

namespace platform {

namespace style {
// Dialog styles.
inline constexpr unsigned popup = 0x0001;
inline constexpr unsigned visible = 0x0002;      // shown when created (controls: see hidden)
inline constexpr unsigned caption = 0x0004;
inline constexpr unsigned system_menu = 0x0008;
inline constexpr unsigned sizing_border = 0x0010;
inline constexpr unsigned minimize_box = 0x0020;
inline constexpr unsigned maximize_box = 0x0040;
inline constexpr unsigned modal_frame = 0x0080;
// Control styles.
inline constexpr unsigned hidden = 0x0100;         // created hidden (controls are visible otherwise)
inline constexpr unsigned owner_draw_fixed = 0x0200;    // list box: the dialog draws the items
inline constexpr unsigned owner_draw_variable = 0x0400; // ... and sets each item's height
inline constexpr unsigned notify = 0x0800;         // list box: send selection and double-click commands
inline constexpr unsigned sorted = 0x1000;         // list box: items kept in letter order
inline constexpr unsigned vertical_scroll = 0x2000;
inline constexpr unsigned border = 0x4000;
inline constexpr unsigned default_button = 0x8000;
inline constexpr unsigned disabled = 0x10000;
inline constexpr unsigned multi_line = 0x20000;    // edit field
inline constexpr unsigned read_only = 0x40000;     // edit field
inline constexpr unsigned auto_scroll = 0x80000;   // edit field: text may be wider than the field
inline constexpr unsigned centred = 0x100000;      // static text
inline constexpr unsigned right_aligned = 0x200000;// static text
inline constexpr unsigned check_box = 0x400000;    // button: a check box
inline constexpr unsigned radio_button = 0x800000; // button: a radio button
} // namespace style

struct ControlTemplate {
    ControlKind kind = ControlKind::static_text;
    int id = 0;
    std::string text;          // for an icon: the icon's name (platform/icon.h)
    Rect rect;                 // dialog units; Rect::of(x, y, width, height)
    unsigned style = 0;        // style::* for controls
};

struct DialogTemplate {
    std::string name;          // "CARDDLG": how scripts and tests find it
    std::string caption;
    Rect rect;                 // dialog units: position (on the owner's client
                               // area, or the screen) and client size
    unsigned style = style::popup | style::visible | style::caption | style::system_menu;
    Font font;                 // the dialog font; see font_of_points
    std::vector<ControlTemplate> controls;
};

// A font of `points` points in the face `face` at 96 pixels to the inch, as
// a dialog template's font is given: height -(points * 96 / 72), rounded.
Font font_of_points(std::string face, int points);

} // namespace platform
