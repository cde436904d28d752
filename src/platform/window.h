#pragma once
// Windows: dialogs and their controls, named by handles.
//
// A dialog is made from a template (platform/dialog_template.h) and runs a
// dialog procedure (platform/messages.h) that receives our own messages.
// Every control of a dialog is a window too, found by its identifier.
// A handle stays unique for the life of the process: a handle of a window
// that is gone is never reused, and every call on it fails quietly
// (returns false, 0, an empty value) instead of touching another window.
//
// Nothing here works before a platform has started (platform/qt_platform.h
// or platform/headless.h); until then calls fail quietly as for a dead handle.

#include "platform/geometry.h"
#include "platform/messages.h"
#include "platform/dialog_template.h"
#include "platform/text.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Creates a dialog without waiting for it (modeless): the window is built,
// event::Init is sent (carrying `init`), then the dialog is shown
// when its template has style::visible. Returns a null handle when the
// template cannot be made.
Window create_dialog(const DialogTemplate& tmpl, DialogProc proc, Window owner = {}, std::intptr_t init = 0);

// Runs a dialog modally: as create_dialog, then dispatches messages until
// end_dialog is called for it; the owner takes no input meanwhile. Returns
// the value given to end_dialog, or -1 when the dialog could not be made.
// The headless platform answers dialogs from its script (platform/headless.h).
int dialog_box(const DialogTemplate& tmpl, DialogProc proc, Window owner = {}, std::intptr_t init = 0);

// Ends a dialog: a modal one returns `result` from dialog_box once the
// current message has been handled; a modeless one is destroyed. The
// dialog receives event::Destroy before it goes.
bool end_dialog(Window dialog, int result);

// Destroys a window (and its controls) after sending event::Destroy.
bool destroy_window(Window w);

bool is_window(Window w);

// The newest open dialog made from the template named `name` ("INPUT"), or
// a null handle: how a test finds a modal dialog while it runs.
Window find_dialog_named(std::string_view name);

// The control of `dialog` with identifier `id`, or a null handle.
Window dialog_item(Window dialog, int id);
// The identifier of a control (0 for a dialog or a dead handle).
int control_id(Window control);
// The dialog a control belongs to (a null handle for a dialog).
Window parent_of(Window control);

// Calls the window's dialog procedure directly and returns its result; a
// message for a control goes to its dialog's procedure. 0 for a dead handle.
Result send_message(Window w, const Message& message);

enum class Show { hide, normal, minimized, maximized, restore };
// Shows or hides a window; returns whether it was visible before.
bool show_window(Window w, Show how);
bool is_visible(Window w);
bool enable_window(Window w, bool enabled);
void set_focus(Window w);

// Moves and sizes a window. For a dialog `r` is its outer rectangle (its
// frame as far as the platform draws one, caption and menu bar included) in
// screen pixels: the headless platform counts a frame of its own; on Qt the
// desktop's frame lies outside and the rectangle is menu bar and client
// area. Either way, outer size minus client size is the frame to allow
// for. For a control, its
// rectangle in the dialog's client area. With `repaint` the window is
// invalidated and erased. A dialog sent this receives event::Move and, when
// its client size changed, event::Size.
bool move_window(Window w, Rect r, bool repaint);
// The outer rectangle in screen pixels (controls: in screen pixels too).
Rect window_rect(Window w);
// The client area: left and top 0, right and bottom its width and height.
Rect client_rect(Window w);
Point client_to_screen(Window w, Point p);
Point screen_to_client(Window w, Point p);
// Size of the screen the dialogs live on, in pixels.
Size screen_size();

// The caption of a dialog or the text of a control.
bool set_window_text(Window w, std::string_view text);
std::string window_text(Window w);
bool set_item_text(Window dialog, int id, std::string_view text);
std::string item_text(Window dialog, int id);

// The check mark of a check box (a button of style::check_box). A click
// does not move the mark: the dialog procedure is told (event::Command)
// and sets it, so the procedure decides what the box shows.
bool check_dialog_button(Window dialog, int id, bool checked);
bool is_dialog_button_checked(Window dialog, int id);

// Gives a control a font (list boxes, texts, edits); with `redraw`, the
// control is drawn again at once. The platform keeps its own copy.
bool set_control_font(Window control, const Font& font, bool redraw);

// Dialog base units of a dialog's font (see dialog_base_units in text.h),
// and a rectangle in dialog units turned into pixels.
Size dialog_base_units(Window dialog);
Rect map_dialog_rect(Window dialog, Rect dialog_units);

// While captured, every mouse message goes to `w`'s dialog, wherever the
// mouse is; release_capture ends it.
void set_capture(Window w);
void release_capture();

// A nested message loop: dispatches timers, painting and input until
// `done` returns true, the window is gone or `limit_ms` milliseconds have
// passed (virtual ones on the headless platform, which also returns when
// nothing is left to happen: no timer armed). Returns what `done` answers
// at the end, so a caller waiting in vain sees false instead of hanging.
bool run_until(Window w, const std::function<bool()>& done, std::uint64_t limit_ms);

// Handles whatever input, timers and painting are waiting, then returns
// (the installer's progress loop). Headless: paints only; time stays.
void pump_messages();

} // namespace platform
