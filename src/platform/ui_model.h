#pragma once
// Inside the platform only: the state of every dialog, control and menu,
// shared by both platforms, and the backend interface each implements.
//
// The state here is the truth. The headless backend keeps nothing else
// (plus its virtual clock); the Qt backend mirrors it into widgets and turns
// the user's doings back into changes here and messages to the dialogs.

#include "platform/cursor.h"
#include "platform/dialog_template.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "platform/window.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::detail {

struct ListItem {
    std::string text;
    std::intptr_t data = 0;
    int height = 0;
};

struct Control {
    Window handle;
    Window dialog;
    ControlKind kind = ControlKind::static_text;
    int id = 0;
    std::string text;
    Rect rect;               // pixels, in the dialog's client area
    unsigned style = 0;
    bool visible = true;
    bool enabled = true;
    bool checked = false;    // check boxes: the dialog sets the mark itself
    std::optional<Font> font;
    // List boxes.
    std::vector<ListItem> items;
    int selection = -1;
    int top = 0;
    bool redraw = true;
    int fixed_height = 0;    // owner_draw_fixed: measured once
};

struct Dialog {
    Window handle;
    std::string name;
    DialogProc proc;
    Window owner;
    unsigned style = 0;
    std::string caption;
    Font font;
    Size base_units;
    Rect outer;              // screen pixels, frame included
    Rect restored;           // the outer rectangle before minimising or maximising
    Size client;
    Show state = Show::hide; // hide, normal, minimized or maximized
    bool enabled = true;
    std::vector<std::unique_ptr<Control>> controls;
    Menu menu;
    std::vector<MenuEntry> system_items;
    Surface surface;
    Rect dirty;
    bool erase = false;
    bool paint_pending = false;
    bool modal = false;
    bool ended = false;
    int result = 0;
};

struct MenuItem {
    std::string text;
    int id = 0;
    bool checked = false;
    bool grayed = false;
    bool separator = false;
    std::uint32_t popup = 0;
    std::string shortcut;
};

struct MenuNode {
    std::vector<MenuItem> items;
    std::uint32_t parent = 0;
};

struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;   // top: frame and caption
    bool operator==(const Margins&) const = default;
};

enum class Change { text, geometry, visibility, enabled, focus, font, items, selection, scroll, redraw, check };

// What a platform does for the shared state. The state is changed first,
// then the backend is told; a backend never sends messages to a dialog from
// inside one of these calls unless its contract says so, and it keeps no
// state of a dialog that the shared state does not also hold.
class Backend {
public:
    virtual ~Backend() = default;

    // A dialog and its controls have been built (state hidden, no message
    // sent yet): make whatever shows it, hidden.
    virtual void dialog_created(Dialog&) {}
    // The dialog is about to leave the shared state (event::Destroy has been
    // handled, its timers are disarmed): let go of what shows it.
    virtual void dialog_destroying(Dialog&) {}
    // Caption, visibility (Dialog::state), enabled or menu changed: show
    // them as they stand now.
    virtual void dialog_changed(Dialog&) {}
    // The program set a new outer rectangle: move what shows the dialog
    // there, without reporting it back as the user's move.
    virtual void dialog_moved(Dialog&) {}
    // One aspect of a control changed in the shared state: show it.
    virtual void control_changed(Dialog&, Control&, Change) {}
    // Some menu's items changed (any menu; the dialogs showing it are not
    // named): show the menus as they stand, at the latest before the next
    // input is taken. Never delete a menu item while it is being chosen.
    virtual void menus_changed() {}
    // Part of the client surface is waiting for event::Paint: arrange for
    // paint_now to be called for the dialog soon (the headless backend
    // paints after every message instead).
    virtual void paint_requested(Dialog&) {}
    // The program's cursor shape changed.
    virtual void cursor_changed(Cursor) {}
    // The icon every dialog shows (Ui::class_icon) changed.
    virtual void class_icon_changed() {}

    // Timers: `id` of `dialog` calls fire_timer every `milliseconds`
    // until disarmed. Arming an armed
    // timer restarts it with the new period. disarm_timer is false when it
    // was not armed; disarm_all ends every timer of the dialog.
    virtual void arm_timer(Window dialog, unsigned id, unsigned milliseconds) = 0;
    virtual bool disarm_timer(Window dialog, unsigned id) = 0;
    virtual bool timer_armed(Window dialog, unsigned id) const = 0;
    virtual void disarm_all(Window dialog) = 0;

    // Dispatches input, timers and paints until the modal dialog is ended
    // (Dialog::ended) or gone, then returns its result (-1 when gone).
    // modal_ended tells a running loop that the dialog has ended.
    virtual int run_modal(Window dialog) = 0;
    virtual void modal_ended(Dialog&) {}
    // Dispatches until `done` answers true, `w` is gone or `limit_ms`
    // milliseconds have passed (virtual time headless); must return.
    virtual void run_until(Window w, const std::function<bool()>& done, std::uint64_t limit_ms) = 0;
    // Handles what is waiting now, without waiting for more.
    virtual void pump() = 0;

    // The screen in pixels.
    virtual Size screen_size() const = 0;
    // The parts of a dialog's outer rectangle that are not its client
    // area or menu bar: frame and caption.
    virtual Margins frame_margins(const Dialog&) const = 0;
    // The height of the dialog's menu bar in pixels (0 without a menu).
    virtual int menu_bar_height(const Dialog&) const = 0;
    // Where the mouse is, in screen pixels.
    virtual Point cursor_position() const = 0;
    // The client area as the user sees it, controls included. The default
    // draws it in software (render_client).
    virtual Surface capture(Dialog&);
    // The whole window as the user sees it: what the platform draws of the
    // frame and caption, the menu bar and the client area. The default
    // draws it in software (render_window).
    virtual Surface capture_window(Dialog&);
};

struct Ui {
    std::map<std::uint32_t, std::unique_ptr<Dialog>> dialogs;
    std::map<std::uint32_t, Control*> controls;
    std::map<std::uint32_t, MenuNode> menus;
    std::uint32_t next_handle = 1;
    Backend* backend = nullptr;
    Window capture;
    Cursor cursor = Cursor::arrow;
    std::map<std::string, Surface> icons;     // by lower-case name
    std::string class_icon;
};

Ui& ui();
void set_backend(Backend* backend);

Dialog* find_dialog(Window w);
Control* find_control(Window w);
// The dialog of a window: itself, or the dialog a control belongs to.
Dialog* dialog_of(Window w);

// Calls the dialog procedure. The dialog may be gone when this returns.
Result deliver(Window dialog, const Message& message);
// A system command with the default handling: an unhandled close becomes
// command id::cancel.
void send_sys_command(Window dialog, unsigned id);

// A termination signal came (platform/termination.h): every open dialog,
// newest first, is closed as the user's Close does.
void close_windows_for_termination();

// A timer came due.
void fire_timer(Window dialog, unsigned id);
// Delivers a waiting paint of one dialog / of all dialogs.
void paint_now(Window dialog);
void paint_all();

// The user moved or sized a dialog (or the backend did for them):
// `outer` becomes its rectangle, with messages as for move_window.
void user_geometry(Window dialog, Rect outer, unsigned size_kind = size_kind::restored);

// Colours of a control, or of the dialog (control null), asked of the
// dialog procedure.
ControlColour colours_for(Dialog& d, Control* c);
Colour dialog_background(Dialog& d);
// The font a control draws with (its own, else the dialog's).
Font control_font(const Dialog& d, const Control& c);

// The client area of a list box (its rectangle less a border).
Rect list_client(const Control& c);

// Menu entries below a menu handle, as they stand.
std::vector<MenuEntry> entries_of(std::uint32_t menu);
// The enabled item `id` below `menu`, if any.
const MenuItem* find_menu_item(std::uint32_t menu, int id);
// The identifier of the enabled item below `menu` with this shortcut, or 0.
int find_menu_shortcut(std::uint32_t menu, std::string_view shortcut);

// Software picture of a dialog's client area with its controls.
Surface render_client(Dialog& d);
// Software picture of the whole window, its outer rectangle's size: frame
// and caption (as frame_margins counts them), menu bar with its items, and
// the client area as render_client draws it.
Surface render_window(Dialog& d);

// The user's doings, translated once for both backends: each changes the
// shared state as the control would, sends the dialog the messages the
// user's action means, then delivers waiting paints. The Qt backend calls
// these from its widgets' events, the headless one from its script calls.
// False when the target is gone or does not take the input.
//
// A mouse message for a client point of `dialog` goes to the dialog that
// holds the capture, if another one does, with the point moved into its
// client area. Returns the procedure's answer.
Result user_mouse(Window dialog, unsigned action, Point p, unsigned flags);
// A key going down or up (key_down / key_up with our key code).
void user_key(Window dialog, unsigned key_code, bool down);
// Typed characters, one event::Character each.
void user_characters(Window dialog, std::string_view text);
// An enabled item of the dialog's menu bar chosen (event::Command with its
// identifier), or of its system menu (sent as a system command).
bool user_choose_menu(Window dialog, int id);
bool user_shortcut(Window dialog, std::string_view shortcut);
bool user_choose_system_menu(Window dialog, unsigned id);
// A list item selected (-1: none), scrolled into view; for style::notify
// the dialog is told (notify::selection_change).
bool user_select_item(Window list, int index);
// The selected item of a list double-clicked: notify::double_click for
// style::notify.
bool user_double_click_item(Window list);
// An edit field's text as the user left it (notify::edit_change).
bool user_edit_text(Window edit, std::string_view text);
// An enabled button pressed (event::Command, notify::clicked).
bool user_press_button(Window button);

} // namespace platform::detail
