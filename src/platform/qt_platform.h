#pragma once
// The Qt platform: every dialog a Qt window, every timer a Qt timer, boxes
// as Qt message boxes, audio through SDL2_mixer.

namespace platform {

// Starts Qt for the rest of the process. Returns false, having changed
// nothing, when no display can be opened (then start the headless platform
// instead). Call it before anything measures or draws text, which would
// otherwise have started Qt's offscreen GUI already (start_qt then answers
// false). Safe to call again; later calls return the first answer.
bool start_qt(int& argc, char** argv);

// Ends the Qt platform before the program returns from main: open dialogs
// are destroyed (receiving event::Destroy) and Qt is shut down. Without this
// call Qt's objects are left to the system at exit.
void stop_qt();

// Whether the Qt platform is the active one.
bool qt_active();

// Shows the open-file dialog and the colour chooser as Qt's dialogs from now on (the composer
// does; the player-only program has no file dialogs and never links it).
// Does nothing unless the Qt platform is active.
void use_qt_file_dialog();

} // namespace platform

#include "platform/geometry.h"
#include "platform/file_dialog.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/surface.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a dialog's Qt window shows, read from the widgets themselves (not
// from the shared state), for GUI tests and diagnostics.
struct QtWindowReport {
    bool exists = false;
    bool shown = false;
    std::string title;
    std::vector<MenuEntry> menu_bar;      // as the menu bar's actions stand
    std::vector<MenuEntry> system_menu;
    std::vector<int> visible_controls;    // identifiers of the visible control widgets
    std::map<int, Rect> control_rects;    // their geometry in the client area, by identifier
    // What each visible static text needs to show its text whole in the
    // control's font: a text that wraps, the height at the control's width
    // (and the width of its longest word); one that does not, its one line.
    std::map<int, Size> text_needs;
    Size client;                          // the client area widget's size
    std::string open_menu;                // the title of the menu open on it ("" for the window's
                                          // menu), when one is
    bool menu_open = false;
};
QtWindowReport inspect_qt_window(Window dialog);

// Acts on the Qt widgets as the user would, for GUI tests: triggers the
// menu bar's (or the system menu's) action for `id`, or asks the window to
// close as its close button does. False when there is no such action/window.
bool qt_trigger_menu(Window dialog, int id, bool system_menu = false);
bool qt_close(Window dialog);
// Acts on a control's widget as the user would, for GUI tests: clicks item
// `index` of a list view, double-clicks its current item (mouse events on
// the view), clicks a button (or a check box), or types `text` over an edit field's text.
// False when there is no such widget or it would not take the input
// (hidden, disabled, read-only, no such item).
bool qt_select_list_item(Window list, int index);
bool qt_double_click_list_item(Window list);
bool qt_click_button(Window button);
bool qt_type_into(Window edit, std::string_view text);
// Types `text` into the edit field key by key, as the keyboard does: what is
// selected in it is replaced by the first key. Given a dialog, the keys go
// to its client area ("\r" as Enter, "\b" as Backspace). False when there
// is neither.
bool qt_type_keys(Window edit, std::string_view text);
// Presses and releases a key with its modifiers ("Ctrl+Z", "Del") on the
// widget of `control` (a dialog: its focused widget) the way the window
// system delivers keys: a shortcut of the window takes it first. False
// when there is no such widget or the keys do not parse.
bool qt_press_keys(Window control, std::string_view keys);
// Presses (msg::left_button_down), moves (msg::mouse_move, with the left
// button held) or releases (msg::left_button_up) the left mouse button at
// client point `p` of the dialog, as Qt mouse events on its client area,
// with Shift and Ctrl held as `keys` says (mouse_flag::shift, control).
// False when the dialog has no Qt window or the message is none of these.
bool qt_mouse(Window dialog, unsigned message, Point p, unsigned keys = 0);

// Answers the modal dialogs that open from now on, for GUI tests, in the
// order given: the next open-file dialog chooses `path` (an empty path
// cancels it), the next message box is closed with the button of
// `answer`. A dialog without a fitting answer is cancelled after five
// seconds, so a test never hangs on it. The boxes answered are listed
// with their text and caption.
void qt_answer_file_dialog(std::string path);
void qt_answer_message_box(Answer answer);
// The next modal dialog of ours made from the template `name` is handed
// to `script`, which acts on it (qt_type_into, qt_click_button, ...).
void qt_answer_dialog(std::string name, std::function<void(Window)> script);
std::vector<BoxRecord> qt_answered_boxes();
// The open-file dialogs answered: the first name filter as the dialog
// shows it ("Files (*.gif *.GIF)") and the folder it was showing.
std::vector<FileDialogRequest> qt_answered_file_dialogs();

// The whole window as drawn by Qt (menu bar and controls included), for
// screenshots. Empty when the dialog has no Qt window.
Surface grab_qt_window(Window dialog);

} // namespace platform
