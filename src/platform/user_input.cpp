// The user's input turned into state changes and messages, the same way on
// every backend.
#include "platform/list_box.h"
#include "platform/menu.h"
#include "platform/ui_model.h"

namespace platform::detail {

namespace {

// Turns mouse, key, menu and control actions into events for a dialog procedure, then has the
// windows painted. An action on a control first checks that the handle still names an enabled
// control of the right kind, then changes the control, and only then sends the command through
// tell, so the procedure already finds the new selection or text. A refused action returns false
// before anything is sent or painted.
void tell(const Control& c, unsigned code)
{
    deliver(c.dialog, event::Command{c.id, code});
}

bool is_list(const Control& c) { return c.kind == ControlKind::list_box || c.kind == ControlKind::combo_box; }

} // namespace

Result user_mouse(Window dialog, unsigned action, Point p, unsigned flags)
{
    Window target = dialog;
    const Window capture = ui().capture;
    // A capture left by a dialog that is gone is ignored, and the event goes to the dialog it came
    // from.
    if (capture && capture != dialog && find_dialog(capture)) {
        // The point goes through screen pixels because each dialog counts from its own client
        // corner.
        p = screen_to_client(capture, client_to_screen(dialog, p));
        target = capture;
    }
    const Result r = deliver(target, event::Mouse{action, p, flags});
    paint_all();
    return r;
}

void user_key(Window dialog, unsigned key_code, bool down)
{
    deliver(dialog, event::Key{key_code, down});
    paint_all();
}

void user_characters(Window dialog, std::string_view text)
{
    // One event per byte. The cast keeps bytes from 0x80 up positive where char is signed: 0xE9
    // arrives as 233, not as a huge unsigned number.
    for (char ch : text) deliver(dialog, event::Character{static_cast<unsigned char>(ch)});
    paint_all();
}

bool user_choose_menu(Window dialog, int id)
{
    Dialog* d = find_dialog(dialog);
    if (!d || !d->menu || !find_menu_item(d->menu.id, id)) return false;
    deliver(dialog, event::Command{id, notify::clicked});
    paint_all();
    return true;
}

bool user_shortcut(Window dialog, std::string_view shortcut)
{
    Dialog* d = find_dialog(dialog);
    if (!d || !d->menu) return false;
    const int id = find_menu_shortcut(d->menu.id, shortcut);
    // An id of 0 means that no item has this shortcut.
    return id != 0 && user_choose_menu(dialog, id);
}

bool user_choose_system_menu(Window dialog, unsigned id)
{
    bool found = false;
    for (const auto& e : system_menu_entries(dialog))
        if (!e.separator && !e.grayed && !e.is_popup() && static_cast<unsigned>(e.id) == id) found = true;
    if (!found) return false;
    send_sys_command(dialog, id);
    paint_all();
    return true;
}

bool user_select_item(Window list, int index)
{
    Control* c = find_control(list);
    if (!c || !is_list(*c) || !c->enabled) return false;
    if (c->kind == ControlKind::list_box) {
        if (!list_select(list, index)) return false;    // scrolls it into view
    } else {
        // -1 leaves nothing selected; with three items, -1 to 2 are accepted.
        if (index < -1 || index >= static_cast<int>(c->items.size())) return false;
        c->selection = index;
    }
    // The control is not used after this, since the procedure may close its dialog in answer.
    if (c->style & style::notify) tell(*c, notify::selection_change);
    paint_all();
    return true;
}

bool user_double_click_item(Window list)
{
    Control* c = find_control(list);
    if (!c || !is_list(*c) || !c->enabled) return false;
    if (c->style & style::notify) tell(*c, notify::double_click);
    paint_all();
    return true;
}

bool user_edit_text(Window edit, std::string_view text)
{
    Control* c = find_control(edit);
    if (!c || c->kind != ControlKind::edit || !c->enabled || (c->style & style::read_only)) return false;
    // The whole text is replaced, not added to.
    c->text = std::string(text);
    tell(*c, notify::edit_change);
    paint_all();
    return true;
}

bool user_press_button(Window button)
{
    Control* c = find_control(button);
    if (!c || c->kind != ControlKind::button || !c->enabled) return false;
    tell(*c, notify::clicked);
    paint_all();
    return true;
}

} // namespace platform::detail
