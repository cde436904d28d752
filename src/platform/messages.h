#pragma once
// The messages a window procedure receives, each a typed event.
//
// A window procedure has the shape (window, message) and returns a result:
// nonzero when it handled the message (for init: TRUE; for control colours:
// nonzero when it filled in the colours), 0 to leave the message to the
// platform's default handling. A message that carries a structure to fill
// in or draw on (paint, draw item, measure item, control colours) refers to
// it; the structure lives only during the call.

#include "platform/geometry.h"
#include "platform/surface.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

namespace platform {

// A window handle: a dialog or a control. 0 is no window.
struct Window {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Window&) const = default;
};

using Result = std::intptr_t;

inline constexpr Result TRUE = 1;
inline constexpr Result FALSE = 0;

// A message's numbers in the old word and long shape, kept where a record
// stores them (the player's mouse record): a long from two 16-bit halves,
// and the halves back (the signed forms read coordinates, which may be
// negative).
using WParam = std::uint32_t;     // word parameter
using LParam = std::intptr_t;     // long parameter

constexpr LParam make_lparam(int low, int high)
{
    return static_cast<LParam>((static_cast<std::uint32_t>(high & 0xFFFF) << 16) |
                               static_cast<std::uint32_t>(low & 0xFFFF));
}
constexpr unsigned low_word(LParam l) { return static_cast<unsigned>(l) & 0xFFFFu; }
constexpr unsigned high_word(LParam l) { return (static_cast<unsigned>(l) >> 16) & 0xFFFFu; }
constexpr int low_int(LParam l) { return static_cast<std::int16_t>(low_word(l)); }
constexpr int high_int(LParam l) { return static_cast<std::int16_t>(high_word(l)); }

// The kinds of message, as numbers: what message_id answers for a message,
// and which mouse action a mouse message is.
namespace msg {
// The value given to create_dialog / dialog_box.
inline constexpr unsigned init_dialog = 0x0110;
// The window is going; sent once, controls still exist.
inline constexpr unsigned destroy = 0x0002;
// The client area moved: its left top corner in screen pixels.
inline constexpr unsigned move = 0x0003;
// The client area changed size: a size_kind and the client's size.
inline constexpr unsigned size = 0x0005;
// Paint the client area (a PaintInfo).
inline constexpr unsigned paint = 0x000F;
// A timer is due (its identifier). It stays armed until killed.
inline constexpr unsigned timer = 0x0113;
// A menu item or a control: its identifier and a notification code
// (notify::*; 0 for menus and buttons).
inline constexpr unsigned command = 0x0111;
// A system menu item: its identifier (syscmd::close for closing the
// window, or an identifier appended with append_system_menu).
inline constexpr unsigned sys_command = 0x0112;
// Keys: a key code (key::*, or the upper-case letter or digit).
inline constexpr unsigned key_down = 0x0100;
inline constexpr unsigned key_up = 0x0101;
// A typed character: its Latin-1 code.
inline constexpr unsigned character = 0x0102;
// Mouse: the mouse_flag::* held and the position in client pixels
// (negative or beyond the client area while captured).
inline constexpr unsigned mouse_move = 0x0200;
inline constexpr unsigned left_button_down = 0x0201;
inline constexpr unsigned left_button_up = 0x0202;
inline constexpr unsigned left_button_double_click = 0x0203;
inline constexpr unsigned right_button_down = 0x0204;
inline constexpr unsigned right_button_up = 0x0205;
// Owner-drawn list items (a DrawItem / MeasureItem).
inline constexpr unsigned draw_item = 0x002B;
inline constexpr unsigned measure_item = 0x002C;
// Colours of a control or of the dialog itself (a ControlColour); return
// nonzero after filling it in.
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

// Notification codes of a command.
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

// The messages themselves.
namespace event {
struct Init { std::intptr_t value = 0; };      // the value given to create_dialog / dialog_box
struct Destroy {};
struct Move { Point client_origin; };
struct Size { unsigned kind = size_kind::restored; platform::Size client; };
struct Paint { const PaintInfo& info; };
struct Timer { unsigned id = 0; };
struct Command { int id = 0; unsigned notification = notify::clicked; };
struct SysCommand { unsigned id = 0; };
struct Key { unsigned code = 0; bool down = true; };
struct Character { unsigned code = 0; };
// `action` is msg::mouse_move, left_button_down, left_button_up,
// left_button_double_click, right_button_down or right_button_up.
struct Mouse { unsigned action = msg::mouse_move; Point at; unsigned keys = 0; };
struct DrawItem { platform::DrawItem& item; };
struct MeasureItem { platform::MeasureItem& item; };
struct ControlColour { platform::ControlColour& colours; };
} // namespace event

using Message = std::variant<event::Init, event::Destroy, event::Move, event::Size, event::Paint, event::Timer,
                             event::Command, event::SysCommand, event::Key, event::Character, event::Mouse,
                             event::DrawItem, event::MeasureItem, event::ControlColour>;

using DialogProc = std::function<Result(Window window, const Message& message)>;

// The msg::* number of a message's kind (for a mouse message, its action).
unsigned message_id(const Message& message);

// The message as the event E, or null when it is of another kind.
template <class E>
const E* as(const Message& message)
{
    return std::get_if<E>(&message);
}

} // namespace platform
