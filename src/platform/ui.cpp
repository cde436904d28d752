// Dialogs and controls: creation from templates, geometry, texts, messages,
// timers and painting, on the state both platforms share.
#include "platform/cursor.h"
#include "platform/draw.h"
#include "platform/icon.h"
#include "platform/paint.h"
#include "platform/termination.h"
#include "platform/timer.h"
#include "platform/ui_model.h"
#include "platform/window.h"

#include <algorithm>
#include <cctype>

namespace platform {

using namespace detail;

namespace detail {

Ui& ui()
{
    static Ui state;
    return state;
}

void set_backend(Backend* backend) { ui().backend = backend; }

// Looks the handle up afresh, so a Window kept after its dialog was destroyed gives null. A Dialog
// pointer has no such protection: look it up again after anything that can run the dialog
// procedure.
Dialog* find_dialog(Window w)
{
    auto& dialogs = ui().dialogs;
    auto it = dialogs.find(w.id);
    return it == dialogs.end() ? nullptr : it->second.get();
}

Control* find_control(Window w)
{
    // This map holds plain pointers to controls that their dialogs own, so an entry has to be
    // erased before its control is freed.
    auto& controls = ui().controls;
    auto it = controls.find(w.id);
    return it == controls.end() ? nullptr : it->second;
}

Dialog* dialog_of(Window w)
{
    if (Dialog* d = find_dialog(w)) return d;
    if (Control* c = find_control(w)) return find_dialog(c->dialog);
    return nullptr;
}

// Runs the dialog procedure directly, before returning. The result is 0 when the dialog is gone or
// has no procedure, which callers can't tell from a procedure that returned 0.
Result deliver(Window dialog, const Message& message)
{
    Dialog* d = find_dialog(dialog);
    if (!d || !d->proc) return 0;
    // A copy, so the procedure may destroy its own dialog while it runs.
    const DialogProc proc = d->proc;
    return proc(dialog, message);
}

void send_sys_command(Window dialog, unsigned id)
{
    // A close that the procedure answers with 0 is sent on as a click on the cancel command, so a
    // dialog that handles only cancel still reacts to it. A nonzero answer stops there.
    if (deliver(dialog, event::SysCommand{id}) == 0 && id == syscmd::close)
        deliver(dialog, event::Command{platform::id::cancel, notify::clicked});
}

void fire_timer(Window dialog, unsigned id)
{
    if (find_dialog(dialog)) deliver(dialog, event::Timer{id});
}

Font control_font(const Dialog& d, const Control& c) { return c.font ? *c.font : d.font; }

// The list's inner area in the control's own coordinates. A border takes one pixel on each side: a
// 100 by 50 control gives {1, 1, 99, 49}.
Rect list_client(const Control& c)
{
    Rect r{0, 0, c.rect.width(), c.rect.height()};
    if (c.style & style::border) r = Rect{1, 1, r.right - 1, r.bottom - 1};
    return r;
}

// Colours for one control, or for the dialog itself when c is null. This sends the procedure a
// message, so it can run the program's code in the middle of painting or resizing.
ControlColour colours_for(Dialog& d, Control* c)
{
    ControlColour cc;
    cc.control = c ? c->handle : d.handle;
    cc.control_id = c ? c->id : 0;
    cc.kind = c ? c->kind : ControlKind::dialog;
    cc.text = 0x000000;
    const bool white = c && (c->kind == ControlKind::edit || c->kind == ControlKind::list_box ||
                             c->kind == ControlKind::combo_box);
    cc.background = white ? 0xFFFFFF : rgb(192, 192, 192);
    // The procedure is asked about a copy, and its answer counts only when it returns nonzero;
    // otherwise the defaults in cc stand, whatever was done to the copy.
    ControlColour asked = cc;
    if (deliver(d.handle, event::ControlColour{asked}) != 0) return asked;
    return cc;
}

Colour dialog_background(Dialog& d)
{
    const ControlColour cc = colours_for(d, nullptr);
    return cc.brush ? *cc.brush : cc.background;
}

namespace {

Rect unite(Rect a, Rect b)
{
    // The dirty area starts out empty, so an empty side must be skipped or its zero corner would
    // stretch the result to the origin. The result is a bounding box: {10, 10, 20, 20} and {30, 0,
    // 40, 5} give {10, 0, 40, 20}, with pixels that were in neither.
    if (a.empty()) return b;
    if (b.empty()) return a;
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

void mark_dirty(Dialog& d, Rect r, bool erase)
{
    // Clipped first, so a rectangle wholly outside the client area asks for no paint.
    r = intersect(r, Rect{0, 0, d.client.width, d.client.height});
    if (r.empty()) return;
    d.dirty = unite(d.dirty, r);
    // One erase request holds for the whole joined area until the next paint, even if later
    // requests come without it.
    d.erase = d.erase || erase;
    // The backend is asked once per paint: further calls only widen the area until paint_now
    // clears the flag.
    if (!d.paint_pending) {
        d.paint_pending = true;
        if (ui().backend) ui().backend->paint_requested(d);
    }
}

// The client size left inside an outer rectangle, never below zero. With margins of 4 left, right
// and bottom, 20 at the top and an 18 pixel menu bar, 200 by 100 leaves 192 by 58.
Size client_of(const Dialog& d, Rect outer)
{
    if (!ui().backend) return {};
    const Margins m = ui().backend->frame_margins(d);
    const int w = outer.width() - m.left - m.right;
    const int h = outer.height() - m.top - m.bottom - ui().backend->menu_bar_height(d);
    return Size{std::max(w, 0), std::max(h, 0)};
}

// Screen position of the client area's top-left corner. The menu bar lies above the client area,
// so its height moves the origin down.
Point client_origin(const Dialog& d)
{
    const Margins m = ui().backend ? ui().backend->frame_margins(d) : Margins{};
    const int bar = ui().backend ? ui().backend->menu_bar_height(d) : 0;
    return Point{d.outer.left + m.left, d.outer.top + m.top + bar};
}

// Resizes the client surface, keeping what it showed and asking paint for
// the newly uncovered part.
void resize_client(Dialog& d, Size s)
{
    const Size old = d.client;
    if (old == s) return;
    Surface next(s.width, s.height, dialog_background(d));
    copy(next, Point{0, 0}, d.surface, Rect{0, 0, d.surface.width(), d.surface.height()});
    d.surface = std::move(next);
    d.client = s;
    // Growing from 100 by 50 to 120 by 60 marks {100, 0, 120, 60} and {0, 50, 120, 60}. The dirty
    // area is a single rectangle, so together they repaint everything. Shrinking marks nothing.
    if (s.width > old.width) mark_dirty(d, Rect{old.width, 0, s.width, s.height}, true);
    if (s.height > old.height) mark_dirty(d, Rect{0, old.height, s.width, s.height}, true);
}

// Applies a new outer rectangle and sends move and size as they apply.
void apply_geometry(Dialog& d, Rect outer, bool repaint, bool tell_backend, unsigned kind)
{
    const Window h = d.handle;
    // Taken before d.outer and d.client change, since the comparisons below decide which messages
    // are sent.
    const Point old_origin = client_origin(d);
    const Size old_client = d.client;
    d.outer = outer;
    resize_client(d, client_of(d, outer));
    if (repaint) mark_dirty(d, Rect{0, 0, d.client.width, d.client.height}, true);
    // By now the client size and surface fit the new rectangle, so the backend sees a consistent
    // dialog before the procedure hears of the change.
    if (tell_backend && ui().backend) ui().backend->dialog_moved(d);
    const Point origin = client_origin(d);
    const Size client = d.client;
    if (!(origin == old_origin)) deliver(h, event::Move{origin});
    // The move handler may have destroyed the dialog, hence the lookup. A kind other than restored
    // is reported even when the client size stayed the same.
    if (find_dialog(h) && (!(client == old_client) || kind != size_kind::restored))
        deliver(h, event::Size{kind, client});
}

Control* make_control(Dialog& d, const ControlTemplate& t)
{
    auto c = std::make_unique<Control>();
    c->handle = Window{ui().next_handle++};
    c->dialog = d.handle;
    c->kind = t.kind;
    c->id = t.id;
    c->text = t.text;
    c->style = t.style;
    c->visible = !(t.style & style::hidden);
    c->enabled = !(t.style & style::disabled);
    // The mapping finds the base units through the handle, so the dialog must already be
    // registered and have its units set; otherwise the control gets an empty rectangle.
    c->rect = map_dialog_rect(d.handle, t.rect);
    Control* raw = c.get();
    // The raw pointer stays good when the owning pointer moves into d.controls below, because the
    // control itself does not move.
    ui().controls[raw->handle.id] = raw;
    d.controls.push_back(std::move(c));
    return raw;
}

void notify_control(Control& c, Change what)
{
    Dialog* d = find_dialog(c.dialog);
    if (d && ui().backend) ui().backend->control_changed(*d, c, what);
}

} // namespace

// Takes over a rectangle without telling the backend about it, and without forcing a full repaint:
// only newly uncovered strips are marked. The procedure still gets its move and size messages.
void user_geometry(Window dialog, Rect outer, unsigned kind)
{
    if (Dialog* d = find_dialog(dialog)) apply_geometry(*d, outer, false, false, kind);
}

void paint_now(Window dialog)
{
    Dialog* d = find_dialog(dialog);
    if (!d || !d->paint_pending) return;
    // The request is copied and cleared before any drawing, so an invalidation made while the
    // procedure paints counts as a new request instead of being wiped out afterwards.
    const Rect dirty = d->dirty;
    const bool erase = d->erase;
    d->dirty = {};
    d->erase = false;
    d->paint_pending = false;
    if (erase) fill_rect(d->surface, dirty, dialog_background(*d));
    d = find_dialog(dialog);
    if (!d) return;
    PaintInfo info{&d->surface, dirty, erase};
    deliver(dialog, event::Paint{info});
}

void paint_all()
{
    // Handles first: painting may create or destroy dialogs.
    std::vector<Window> pending;
    for (auto& [id, d] : ui().dialogs)
        if (d->paint_pending) pending.push_back(d->handle);
    // paint_now checks each handle again, so a dialog destroyed or already painted in the meantime
    // is skipped. One that first asks for paint during this loop and is not in the list waits for
    // the next call.
    for (Window w : pending) paint_now(w);
}

Surface Backend::capture(Dialog& d) { return render_client(d); }
Surface Backend::capture_window(Dialog& d) { return render_window(d); }

} // namespace detail

Font font_of_points(std::string face, int points)
{
    Font f;
    f.face = std::move(face);
    // Points to pixels at 96 per inch, where 36 is half the divisor and rounds to nearest: 8
    // points give 804 / 72 = 11, stored as -11. Negative means the height of the letters without
    // internal leading.
    f.height = -((points * 96 + 36) / 72);
    return f;
}

namespace {

// Builds a dialog and sends it init_dialog. A modal dialog is marked so
// before its first message, so end_dialog called during initialisation
// already ends it.
Window make_dialog(const DialogTemplate& tmpl, DialogProc proc, Window owner, std::intptr_t init, bool modal)
{
    Ui& u = ui();
    if (!u.backend) return {};
    auto dialog = std::make_unique<Dialog>();
    Dialog& d = *dialog;
    d.handle = Window{u.next_handle++};
    d.modal = modal;
    d.name = tmpl.name;
    d.proc = std::move(proc);
    d.owner = owner;
    d.style = tmpl.style;
    d.caption = tmpl.caption;
    // A template that gives neither a height nor a face gets Arial at 8 points. The font comes
    // first because the base units, and through them every rectangle in the template, depend on
    // it.
    d.font = tmpl.font.height == 0 && tmpl.font.face.empty() ? font_of_points("Arial", 8) : tmpl.font;
    d.base_units = dialog_base_units(d.font);
    // Registered before any mapping, since map_dialog_rect and client_to_screen find the dialog by
    // handle. The reference d stays valid because only the owning pointer moves.
    u.dialogs[d.handle.id] = std::move(dialog);
    set_open_window_count(static_cast<int>(u.dialogs.size()));

    const Rect area = map_dialog_rect(d.handle, tmpl.rect);
    Point at{area.left, area.top};
    // With a live owner the template's position counts from the owner's client area; without one
    // it is a screen position.
    if (find_dialog(owner)) at = client_to_screen(owner, at);
    const Margins m = u.backend->frame_margins(d);
    // The frame margins are added around the template's area; client_of then takes them off again,
    // together with any menu bar.
    d.outer = Rect::of(at.x, at.y, area.width() + m.left + m.right, area.height() + m.top + m.bottom);
    d.restored = d.outer;
    d.client = client_of(d, d.outer);
    d.surface = Surface(d.client.width, d.client.height);
    for (const auto& ct : tmpl.controls) make_control(d, ct);

    const Window h = d.handle;
    u.backend->dialog_created(d);
    // The first paint erases the client area; nothing is asked of the
    // procedure (colours included) before init_dialog.
    deliver(h, event::Init{init});
    // The init handler may have destroyed the dialog, so d must not be used from here on. In that
    // case the caller gets an empty handle.
    Dialog* after = find_dialog(h);
    if (!after) return {};
    // Shown only if still hidden and not ended, so a state the init handler chose itself is kept
    // and a dialog ended during init never appears.
    if ((tmpl.style & style::visible) && after->state == Show::hide && !after->ended) show_window(h, Show::normal);
    if ((after = find_dialog(h))) invalidate(h, true);
    return h;
}

} // namespace

Window create_dialog(const DialogTemplate& tmpl, DialogProc proc, Window owner, std::intptr_t init)
{
    return make_dialog(tmpl, std::move(proc), owner, init, false);
}

// Runs a dialog to its end and returns the result given to end_dialog. It gives -1 when there is
// no backend or when the dialog was destroyed during its init message.
int dialog_box(const DialogTemplate& tmpl, DialogProc proc, Window owner, std::intptr_t init)
{
    Ui& u = ui();
    if (!u.backend) return -1;
    // The owner is enabled again only if this call disabled it. With nested modal dialogs, the
    // inner one would otherwise wake an owner that the outer one still keeps disabled.
    const bool owner_was_enabled = is_window(owner) && dialog_of(owner)->enabled;
    if (owner_was_enabled) enable_window(owner, false);
    const Window h = make_dialog(tmpl, std::move(proc), owner, init, true);
    int result = -1;
    if (Dialog* d = find_dialog(h)) {
        // A dialog ended by its init handler never enters the modal loop, as nothing would be left
        // to end it.
        result = d->ended ? d->result : u.backend->run_modal(h);
        // The dialog may have been destroyed inside the loop; then the loop's own return value
        // stands. Otherwise it is only hidden and is destroyed here.
        if (Dialog* still = find_dialog(h)) {
            result = still->ended ? still->result : result;
            destroy_window(h);
        }
    }
    if (owner_was_enabled) enable_window(owner, true);
    return result;
}

bool end_dialog(Window dialog, int result)
{
    Dialog* d = find_dialog(dialog);
    if (!d) return false;
    // A modeless dialog is destroyed at once. A modal one is only marked and hidden, so the
    // procedure that called this goes on with a live dialog and dialog_box destroys it after the
    // loop.
    if (!d->modal) return destroy_window(dialog);
    d->ended = true;
    d->result = result;
    show_window(dialog, Show::hide);
    if ((d = find_dialog(dialog)) && ui().backend) ui().backend->modal_ended(*d);
    return true;
}

bool destroy_window(Window w)
{
    Ui& u = ui();
    if (Control* c = find_control(w)) {
        Dialog* d = find_dialog(c->dialog);
        if (!d) return false;
        // The backend hears that the control is hidden while the Control still exists; the next
        // two steps remove the index entry and then free it, after which c is dangling.
        c->visible = false;
        notify_control(*c, Change::visibility);
        u.controls.erase(w.id);
        std::erase_if(d->controls, [&](const auto& p) { return p->handle == w; });
        return true;
    }
    Dialog* d = find_dialog(w);
    if (!d) return false;
    deliver(w, event::Destroy{});
    // The procedure may have destroyed the dialog itself while handling the message; that counts
    // as success.
    d = find_dialog(w);
    if (!d) return true;
    if (u.capture == w) u.capture = {};
    if (d->modal && !d->ended) {
        // A modal dialog destroyed instead of ended: its loop must not wait on.
        d->ended = true;
        d->result = -1;
        if (u.backend) u.backend->modal_ended(*d);
    }
    if (u.backend) {
        // Timers go and the backend is told while the dialog can still be looked at; the erase
        // below frees it.
        u.backend->disarm_all(w);
        u.backend->dialog_destroying(*d);
    }
    // The index entries must go before the dialog, which owns the controls they point to.
    for (const auto& c : d->controls) u.controls.erase(c->handle.id);
    u.dialogs.erase(w.id);
    // Once the count reaches zero, a termination signal ends the process at once instead of
    // waiting for a window to close.
    set_open_window_count(static_cast<int>(u.dialogs.size()));
    return true;
}

bool is_window(Window w) { return find_dialog(w) || find_control(w); }

void detail::close_windows_for_termination()
{
    // Handles are collected first because closing a window can change the map being walked.
    // Closing one may also take others with it, so each is looked up again before its turn.
    std::vector<Window> open;
    for (const auto& [id, d] : ui().dialogs) open.push_back(d->handle);
    // Newest first: a dialog open over the main window goes before it.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (find_dialog(*it)) send_sys_command(*it, syscmd::close);
}

Window find_dialog_named(std::string_view name)
{
    Window newest;
    // The last match in map order wins. A modal dialog that has ended but is not yet destroyed is
    // passed over.
    for (const auto& [id, d] : ui().dialogs)
        if (d && d->name == name && !d->ended) newest = d->handle;
    return newest;
}

Window dialog_item(Window dialog, int id)
{
    Dialog* d = find_dialog(dialog);
    if (!d) return {};
    // The first control with this identifier, in creation order, is the one found; later
    // duplicates can't be reached by identifier.
    for (const auto& c : d->controls)
        if (c->id == id) return c->handle;
    return {};
}

int control_id(Window control)
{
    Control* c = find_control(control);
    return c ? c->id : 0;
}

Window parent_of(Window control)
{
    Control* c = find_control(control);
    return c ? c->dialog : Window{};
}

// Controls have no procedure of their own: a message sent to one goes to its dialog's procedure.
Result send_message(Window w, const Message& message)
{
    Dialog* d = dialog_of(w);
    return d ? deliver(d->handle, message) : 0;
}

unsigned message_id(const Message& message)
{
    // The visitor needs a match for each alternative of Message, so a new event type without one
    // fails to compile. Key and Mouse choose the number from their contents, the others have a
    // fixed one.
    struct Id {
        unsigned operator()(const event::Init&) const { return msg::init_dialog; }
        unsigned operator()(const event::Destroy&) const { return msg::destroy; }
        unsigned operator()(const event::Move&) const { return msg::move; }
        unsigned operator()(const event::Size&) const { return msg::size; }
        unsigned operator()(const event::Paint&) const { return msg::paint; }
        unsigned operator()(const event::Timer&) const { return msg::timer; }
        unsigned operator()(const event::Command&) const { return msg::command; }
        unsigned operator()(const event::SysCommand&) const { return msg::sys_command; }
        unsigned operator()(const event::Key& k) const { return k.down ? msg::key_down : msg::key_up; }
        unsigned operator()(const event::Character&) const { return msg::character; }
        unsigned operator()(const event::Mouse& m) const { return m.action; }
        unsigned operator()(const event::DrawItem&) const { return msg::draw_item; }
        unsigned operator()(const event::MeasureItem&) const { return msg::measure_item; }
        unsigned operator()(const event::ControlColour&) const { return msg::ctl_colour; }
    };
    return std::visit(Id{}, message);
}

// Returns whether the window was visible before, not whether the call worked; a dead window gives
// false too.
bool show_window(Window w, Show how)
{
    if (Control* c = find_control(w)) {
        const bool was = c->visible;
        c->visible = how != Show::hide;
        if (was != c->visible) notify_control(*c, Change::visibility);
        return was;
    }
    Dialog* d = find_dialog(w);
    if (!d) return false;
    const bool was = d->state != Show::hide;
    const Show before = d->state;
    switch (how) {
    case Show::hide:
        d->state = Show::hide;
        if (ui().backend) ui().backend->dialog_changed(*d);
        break;
    case Show::normal:
    case Show::restore:
        // Only a maximized or minimized window goes back to its saved rectangle; from any other
        // state just the state changes and the position stays.
        if (before == Show::maximized || before == Show::minimized) {
            d->state = Show::normal;
            apply_geometry(*d, d->restored, true, true, size_kind::restored);
        } else {
            d->state = Show::normal;
            if (ui().backend) ui().backend->dialog_changed(*d);
        }
        break;
    case Show::minimized:
        // The rectangle is saved only when leaving another state. A window at {10, 10, 210, 110}
        // that is minimized, then maximized, then restored therefore returns to {10, 10, 210, 110}
        // and not to the screen's size.
        if (before != Show::maximized && before != Show::minimized) d->restored = d->outer;
        d->state = Show::minimized;
        if (ui().backend) ui().backend->dialog_changed(*d);
        // The procedure is told a size of zero, but d->client and the surface keep their size, so
        // restoring need not rebuild the picture.
        deliver(w, event::Size{size_kind::minimized, Size{0, 0}});
        break;
    case Show::maximized: {
        if (before != Show::maximized && before != Show::minimized) d->restored = d->outer;
        d->state = Show::maximized;
        const Size s = screen_size();
        apply_geometry(*d, Rect{0, 0, s.width, s.height}, true, true, size_kind::maximized);
        break;
    }
    }
    return was;
}

bool is_visible(Window w)
{
    if (Control* c = find_control(w)) {
        Dialog* d = find_dialog(c->dialog);
        // A control counts as visible only while its dialog is shown as well. A minimized dialog
        // still counts as shown.
        return c->visible && d && d->state != Show::hide;
    }
    Dialog* d = find_dialog(w);
    return d && d->state != Show::hide;
}

bool enable_window(Window w, bool enabled)
{
    if (Control* c = find_control(w)) {
        const bool was = c->enabled;
        c->enabled = enabled;
        if (was != enabled) notify_control(*c, Change::enabled);
        return was;
    }
    Dialog* d = find_dialog(w);
    if (!d) return false;
    const bool was = d->enabled;
    d->enabled = enabled;
    // For a dialog the backend is told even when nothing changed; a control reports only real
    // changes.
    if (ui().backend) ui().backend->dialog_changed(*d);
    return was;
}

void set_focus(Window w)
{
    // Only controls take the focus here; a dialog's handle has no effect.
    if (Control* c = find_control(w)) notify_control(*c, Change::focus);
}

// A control's rectangle is in its dialog's client coordinates, a dialog's is its outer rectangle
// on the screen.
bool move_window(Window w, Rect r, bool repaint)
{
    if (Control* c = find_control(w)) {
        Dialog* d = find_dialog(c->dialog);
        if (!d) return false;
        const Rect old = c->rect;
        c->rect = r;
        notify_control(*c, Change::geometry);
        if (repaint) {
            // Both places are marked: the old one to remove the control's image, the new one to
            // draw what now lies there.
            invalidate_rect(d->handle, old, true);
            invalidate_rect(d->handle, r, true);
        }
        return true;
    }
    Dialog* d = find_dialog(w);
    if (!d) return false;
    // Moving a maximized or minimized dialog makes it a normal one, and the new rectangle also
    // becomes the one to restore to. A hidden dialog stays hidden.
    if (d->state == Show::maximized || d->state == Show::minimized) d->state = Show::normal;
    d->restored = r;
    apply_geometry(*d, r, repaint, true, size_kind::restored);
    return true;
}

Rect window_rect(Window w)
{
    if (Control* c = find_control(w)) {
        const Point p = client_to_screen(c->dialog, Point{c->rect.left, c->rect.top});
        return Rect::of(p.x, p.y, c->rect.width(), c->rect.height());
    }
    Dialog* d = find_dialog(w);
    return d ? d->outer : Rect{};
}

Rect client_rect(Window w)
{
    if (Control* c = find_control(w)) return Rect{0, 0, c->rect.width(), c->rect.height()};
    Dialog* d = find_dialog(w);
    return d ? Rect{0, 0, d->client.width, d->client.height} : Rect{};
}

Point client_to_screen(Window w, Point p)
{
    // A control's point is first shifted into its dialog's client area. For a control at (20, 30)
    // in a dialog with client origin (104, 122), the point (1, 1) becomes (21, 31) and then (125,
    // 153).
    if (Control* c = find_control(w)) return client_to_screen(c->dialog, Point{p.x + c->rect.left, p.y + c->rect.top});
    Dialog* d = find_dialog(w);
    if (!d) return p;
    const Point o = client_origin(*d);
    return Point{p.x + o.x, p.y + o.y};
}

Point screen_to_client(Window w, Point p)
{
    // The mapping is a pure shift, so subtracting where the client origin lands undoes it. For a
    // dead window that origin is (0, 0) and p comes back unchanged.
    const Point o = client_to_screen(w, Point{0, 0});
    return Point{p.x - o.x, p.y - o.y};
}

Size screen_size() { return ui().backend ? ui().backend->screen_size() : Size{}; }

bool set_window_text(Window w, std::string_view text)
{
    if (Control* c = find_control(w)) {
        c->text = std::string(text);
        notify_control(*c, Change::text);
        return true;
    }
    Dialog* d = find_dialog(w);
    if (!d) return false;
    d->caption = std::string(text);
    if (ui().backend) ui().backend->dialog_changed(*d);
    return true;
}

std::string window_text(Window w)
{
    if (Control* c = find_control(w)) return c->text;
    Dialog* d = find_dialog(w);
    return d ? d->caption : std::string();
}

bool set_item_text(Window dialog, int id, std::string_view text)
{
    const Window c = dialog_item(dialog, id);
    return c && set_window_text(c, text);
}

std::string item_text(Window dialog, int id)
{
    const Window c = dialog_item(dialog, id);
    return c ? window_text(c) : std::string();
}

bool check_dialog_button(Window dialog, int id, bool checked)
{
    Control* c = find_control(dialog_item(dialog, id));
    if (!c || c->kind != ControlKind::button) return false;
    // Only this control's mark is set here; other buttons that belong to the same choice are not
    // cleared by this call.
    c->checked = checked;
    notify_control(*c, Change::check);
    return true;
}

bool is_dialog_button_checked(Window dialog, int id)
{
    const Control* c = find_control(dialog_item(dialog, id));
    return c && c->checked;
}

bool set_control_font(Window control, const Font& font, bool redraw)
{
    Control* c = find_control(control);
    if (!c) return false;
    // From now on control_font prefers this font over the dialog's.
    c->font = font;
    notify_control(*c, Change::font);
    if (redraw) notify_control(*c, Change::redraw);
    return true;
}

Size dialog_base_units(Window dialog)
{
    Dialog* d = dialog_of(dialog);
    return d ? d->base_units : Size{};
}

Rect map_dialog_rect(Window dialog, Rect du)
{
    Dialog* d = dialog_of(dialog);
    if (!d) return {};
    const int bx = d->base_units.width;
    const int by = d->base_units.height;
    // Rounds to nearest, halves away from zero; the added half takes the sign of v because integer
    // division cuts towards zero. With a base width of 6, 7 units give 44 / 4 = 11 and -7 units
    // give -11. Edges are mapped one by one, so rectangles that share an edge still meet, though
    // widths may differ by a pixel.
    auto mx = [bx](int v) { return (v * bx + (v < 0 ? -2 : 2)) / 4; };
    auto my = [by](int v) { return (v * by + (v < 0 ? -4 : 4)) / 8; };
    return Rect{mx(du.left), my(du.top), mx(du.right), my(du.bottom)};
}

void set_capture(Window w)
{
    // Capture belongs to a whole dialog, even when a control's handle is given. A dead window
    // leaves the current capture as it is.
    if (Dialog* d = dialog_of(w)) ui().capture = d->handle;
}

void release_capture() { ui().capture = {}; }

bool run_until(Window w, const std::function<bool()>& done, std::uint64_t limit_ms)
{
    if (!done) return false;
    // The condition is tried before the loop and once more after it, so it must bear repeated
    // calls. The last answer is returned, which tells a met condition from a limit that ran out.
    if (ui().backend && !done()) ui().backend->run_until(w, done, limit_ms);
    return done();
}

void pump_messages()
{
    if (ui().backend) ui().backend->pump();
}

// Timers.

bool set_timer(Window dialog, unsigned id, unsigned milliseconds)
{
    // Timers belong to dialogs only: a control's handle is refused like a dead window.
    if (!find_dialog(dialog) || !ui().backend) return false;
    ui().backend->arm_timer(dialog, id, milliseconds);
    return true;
}

bool kill_timer(Window dialog, unsigned id)
{
    if (!find_dialog(dialog) || !ui().backend) return false;
    return ui().backend->disarm_timer(dialog, id);
}

bool timer_armed(Window dialog, unsigned id)
{
    return find_dialog(dialog) && ui().backend && ui().backend->timer_armed(dialog, id);
}

// Painting.

void invalidate(Window dialog, bool erase)
{
    if (Dialog* d = find_dialog(dialog)) mark_dirty(*d, Rect{0, 0, d->client.width, d->client.height}, erase);
}

void invalidate_rect(Window dialog, Rect r, bool erase)
{
    if (Dialog* d = find_dialog(dialog)) mark_dirty(*d, r, erase);
}

// Paints at once instead of when the backend gets to it; without a pending request it does
// nothing.
void update_window(Window dialog) { paint_now(dialog); }

const Surface* client_surface(Window dialog)
{
    Dialog* d = find_dialog(dialog);
    // The pointer is to the dialog's own surface and dies with the dialog. A resize replaces the
    // pixels behind it, so row pointers taken earlier must not be kept.
    return d ? &d->surface : nullptr;
}

Surface capture_client(Window dialog)
{
    Dialog* d = find_dialog(dialog);
    if (!d || !ui().backend) return {};
    return ui().backend->capture(*d);
}

Surface capture_window(Window dialog)
{
    Dialog* d = find_dialog(dialog);
    if (!d || !ui().backend) return {};
    return ui().backend->capture_window(*d);
}

// The cursor.

Cursor set_cursor(Cursor cursor)
{
    // The previous cursor is returned so that the caller can put it back; the backend hears only
    // of real changes.
    const Cursor before = ui().cursor;
    ui().cursor = cursor;
    if (ui().backend && before != cursor) ui().backend->cursor_changed(cursor);
    return before;
}

Cursor current_cursor() { return ui().cursor; }

Point cursor_position() { return ui().backend ? ui().backend->cursor_position() : Point{}; }

// Icons.

namespace {
std::string lower(std::string_view s)
{
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values, which a plain char above
    // 127 can have.
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}
} // namespace

void register_icon(std::string_view name, const Surface& picture)
{
    // Names are stored in lower case, so lookups ignore case and registering a name again replaces
    // its picture. The backend is told because the picture may be the one in use as the class
    // icon.
    ui().icons[lower(name)] = picture;
    if (ui().backend) ui().backend->class_icon_changed();
}

const Surface* find_icon(std::string_view name)
{
    auto& icons = ui().icons;
    auto it = icons.find(lower(name));
    return it == icons.end() ? nullptr : &it->second;
}

std::string set_class_icon(std::string_view name)
{
    std::string before = ui().class_icon;
    // The name is stored without checking that such an icon is registered, so the icon may be
    // registered later.
    ui().class_icon = std::string(name);
    if (ui().backend) ui().backend->class_icon_changed();
    return before;
}

} // namespace platform
