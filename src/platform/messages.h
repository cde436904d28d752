#pragma once
// The messages a dialog procedure receives, and their parameters.
//
// A dialog procedure has the shape (window, message, word parameter, long
// parameter) and returns a result: nonzero when it handled the message
// (for init_dialog: TRUE; for ctl_colour: nonzero when it filled in the
// colours), 0 to leave the message to the platform's default handling.
// The long parameter is wide enough to carry a pointer; messages that pass
// a structure pass its address there, valid only during the call.

#include "platform/geometry.h"
#include "platform/surface.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

// A window handle: a dialog or a control. 0 is no window.
struct Window {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Window&) const = default;
};

using WParam = std::uint32_t;     // word parameter
using LParam = std::intptr_t;     // long parameter
using Result = std::intptr_t;

using DialogProc = std::function<Result(Window window, unsigned message, WParam wparam, LParam lparam)>;

inline constexpr Result TRUE = 1;
inline constexpr Result FALSE = 0;

// A long parameter from two 16-bit halves, and the halves back (the signed
// forms read coordinates, which may be negative).
constexpr LParam make_lparam(int low, int high)
{
    return static_cast<LParam>((static_cast<std::uint32_t>(high & 0xFFFF) << 16) |
                               static_cast<std::uint32_t>(low & 0xFFFF));
}
constexpr unsigned low_word(LParam l) { return static_cast<unsigned>(l) & 0xFFFFu; }
constexpr unsigned high_word(LParam l) { return (static_cast<unsigned>(l) >> 16) & 0xFFFFu; }
constexpr int low_int(LParam l) { return static_cast<std::int16_t>(low_word(l)); }
constexpr int high_int(LParam l) { return static_cast<std::int16_t>(high_word(l)); }

namespace msg {
// wparam 0, lparam: the value given to create_dialog / dialog_box.
inline constexpr unsigned init_dialog = 0x0110;
// The window is going; sent once, controls still exist.
inline constexpr unsigned destroy = 0x0002;
// The client area moved: lparam = make_lparam(client left, client top) in
// screen pixels.
inline constexpr unsigned move = 0x0003;
// The client area changed size: wparam a size_kind, lparam =
// make_lparam(client width, client height).
inline constexpr unsigned size = 0x0005;
// Paint the client area: lparam points to a PaintInfo.
inline constexpr unsigned paint = 0x000F;
// Timer `wparam` (its identifier) is due. It stays armed until killed.
inline constexpr unsigned timer = 0x0113;
// A menu item or a control: wparam the identifier, lparam =
// make_lparam(0, notification code) (notify::*; 0 for menus and buttons).
inline constexpr unsigned command = 0x0111;
// A system menu item: wparam its identifier (syscmd::close for closing the
// window, or an identifier appended with append_system_menu).
inline constexpr unsigned sys_command = 0x0112;
// Keys: wparam a key code (key::*, or the upper-case letter or digit).
inline constexpr unsigned key_down = 0x0100;
inline constexpr unsigned key_up = 0x0101;
// A typed character: wparam its Latin-1 code.
inline constexpr unsigned character = 0x0102;
// Mouse: wparam the mouse_flag::* held, lparam = make_lparam(x, y) in
// client pixels (signed: outside the window while captured).
inline constexpr unsigned mouse_move = 0x0200;
inline constexpr unsigned left_button_down = 0x0201;
inline constexpr unsigned left_button_up = 0x0202;
inline constexpr unsigned left_button_double_click = 0x0203;
inline constexpr unsigned right_button_down = 0x0204;
inline constexpr unsigned right_button_up = 0x0205;
// Owner-drawn list items: wparam the control identifier, lparam points to
// a DrawItem / MeasureItem.
inline constexpr unsigned draw_item = 0x002B;
inline constexpr unsigned measure_item = 0x002C;
// Colours of a control or of the dialog itself: lparam points to a
// ControlColour; return nonzero after filling it in.
inline constexpr unsigned ctl_colour = 0x0019;
} // namespace msg

namespace size_kind {
inline constexpr unsigned restored = 0;
inline constexpr unsigned minimized = 1;
inline constexpr unsigned maximized = 2;
} // namespace size_kind

namespace syscmd {
inline constexpr unsigned close = 0xF060;
inline constexpr unsigned minimize = 0xF020;
inline constexpr unsigned maximize = 0xF030;
inline constexpr unsigned restore = 0xF120;
} // namespace syscmd

// Standard command identifiers of dialog buttons.
namespace id {
inline constexpr int ok = 1;
inline constexpr int cancel = 2;
inline constexpr int yes = 6;
inline constexpr int no = 7;
} // namespace id

// Notification codes in the high word of a command's lparam.
namespace notify {
inline constexpr unsigned clicked = 0;          // buttons
inline constexpr unsigned selection_change = 1; // list boxes (by the user)
inline constexpr unsigned double_click = 2;     // list boxes
inline constexpr unsigned edit_change = 0x300;  // edit fields (by the user)
} // namespace notify

namespace mouse_flag {
inline constexpr unsigned left = 0x0001;
inline constexpr unsigned right = 0x0002;
inline constexpr unsigned shift = 0x0004;
inline constexpr unsigned control = 0x0008;
} // namespace mouse_flag

namespace key {
inline constexpr unsigned backspace = 0x08;
inline constexpr unsigned tab = 0x09;
inline constexpr unsigned enter = 0x0D;
inline constexpr unsigned shift = 0x10;
inline constexpr unsigned control = 0x11;
inline constexpr unsigned escape = 0x1B;
inline constexpr unsigned space = 0x20;
inline constexpr unsigned page_up = 0x21;
inline constexpr unsigned page_down = 0x22;
inline constexpr unsigned end = 0x23;
inline constexpr unsigned home = 0x24;
inline constexpr unsigned left = 0x25;
inline constexpr unsigned up = 0x26;
inline constexpr unsigned right = 0x27;
inline constexpr unsigned down = 0x28;
inline constexpr unsigned insert = 0x2D;
inline constexpr unsigned del = 0x2E;
inline constexpr unsigned f1 = 0x70;   // f1 + n - 1 for Fn, up to F12
} // namespace key

// Painting: draw on `surface`, the window's client pixels, which persist
// between paints. When `erase` is set the platform has already filled
// `dirty` with the dialog's background colour. What the procedure leaves
// there is shown under the controls. `dirty` is the area that needs it.
struct PaintInfo {
    Surface* surface = nullptr;
    Rect dirty;
    bool erase = false;
};

namespace item_state {
inline constexpr unsigned selected = 0x0001;
inline constexpr unsigned focus = 0x0010;
} // namespace item_state

// Draw one item of an owner-drawn list box on `surface`, a surface of the
// item's own size: `rect` is its whole area (left and top 0). `item` is -1
// for an empty list showing its focus. `text` and `data` are the item's.
struct DrawItem {
    int control = 0;
    int item = -1;
    unsigned state = 0;          // item_state::*
    Surface* surface = nullptr;
    Rect rect;
    std::intptr_t data = 0;
};

// Set `height` (pixels) for an item of an owner-drawn list box with items
// of variable height; it arrives holding the font's height. Sent when the
// item is added, to the dialog that owns the list box.
struct MeasureItem {
    int control = 0;
    int item = 0;
    int height = 0;
    std::intptr_t data = 0;
};

enum class ControlKind { dialog, button, static_text, icon, list_box, edit, combo_box };

// Colours asked of the dialog procedure before a control (or the dialog
// itself, kind dialog) is drawn. Filled with the system colours; the
// procedure may change them. `background` is the colour behind the text,
// `brush` the fill of the whole control (none: as background).
struct ControlColour {
    Window control;
    int control_id = 0;
    ControlKind kind = ControlKind::dialog;
    Colour text = 0x000000;
    Colour background = 0xFFFFFF;
    bool transparent = false;     // text drawn without its background
    std::optional<Colour> brush;
};

} // namespace platform
