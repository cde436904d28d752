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
};

struct MenuNode {
    std::vector<MenuItem> items;
    std::uint32_t parent = 0;
};

struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;   // top: frame and caption
};

enum class Change { text, geometry, visibility, enabled, focus, font, items, selection, scroll, redraw };

class Backend {
public:
    virtual ~Backend() = default;

    virtual void dialog_created(Dialog&) {}
    virtual void dialog_destroying(Dialog&) {}
    virtual void dialog_changed(Dialog&) {}                 // caption, visibility, enabled, menu
    virtual void dialog_moved(Dialog&) {}                   // the program set a new outer rectangle
    virtual void control_changed(Dialog&, Control&, Change) {}
    virtual void menus_changed() {}
    virtual void paint_requested(Dialog&) {}
    virtual void cursor_changed(Cursor) {}
    virtual void class_icon_changed() {}

    virtual void arm_timer(Window dialog, unsigned id, unsigned milliseconds) = 0;
    virtual bool disarm_timer(Window dialog, unsigned id) = 0;
    virtual bool timer_armed(Window dialog, unsigned id) const = 0;
    virtual void disarm_all(Window dialog) = 0;

    virtual int run_modal(Window dialog) = 0;               // until ended
    virtual void modal_ended(Dialog&) {}
    virtual void run_until(Window w, const std::function<bool()>& done) = 0;
    virtual void pump() = 0;

    virtual Size screen_size() const = 0;
    virtual Margins frame_margins(const Dialog&) const = 0;
    virtual int menu_bar_height(const Dialog&) const = 0;
    virtual Point cursor_position() const = 0;
    virtual Surface capture(Dialog&);                       // default: software render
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
Result deliver(Window dialog, unsigned message, WParam wparam = 0, LParam lparam = 0);
// A system command with the default handling: an unhandled close becomes
// command id::cancel.
void send_sys_command(Window dialog, unsigned id);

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

// Software picture of a dialog's client area with its controls.
Surface render_client(Dialog& d);

} // namespace platform::detail
