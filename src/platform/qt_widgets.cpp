/*
 * Keeps a Qt main window and its child widgets in step with a dialog and its controls in the
 * shared model, and reports what the user does back to that model. Changes in the model come in
 * through update_control and rebuild_menus; Qt's events and signals go out through the user_
 * functions and deliver. Callbacks hold Window handles and look the dialog or control up again
 * when they run, because it may be gone by then. The flags syncing, stale, from_user and applying
 * stop a change from being echoed back to the side it came from. Client pixels and owner-drawn
 * rows are drawn into surfaces first and then shown as Qt images.
 */
#include "platform/qt_widgets.h"

#include "platform/draw.h"
#include "platform/icon.h"
#include "platform/static_text.h"
#include "platform/list_box.h"
#include "platform/paint.h"
#include "platform/qt_gui.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QCheckBox>
#include <QPushButton>
#include <QWindow>
#include <QScrollBar>

namespace platform::qt {

using namespace detail;

namespace {

// The length is passed along, so a zero byte inside the text does not cut it short.
QString latin1(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
// Characters outside Latin-1 do not survive this: Qt drops them or puts a substitute in their
// place.
std::string from_qt(const QString& s) { return s.toLatin1().toStdString(); }

// Built from width and height because QRect counts its right and bottom as the last pixel inside:
// left 10 with width 20 has right() 29, not 30.
QRect qrect(Rect r) { return QRect(r.left, r.top, r.width(), r.height()); }

// fromRgb ignores the top byte and makes the colour opaque, so 0x00FF8000 does not come out
// transparent.
QColor qcolour(Colour c) { return QColor::fromRgb(c); }

// Returns 0 for a key without a code here, and deliver_key then sends no key message for it,
// though its text may still be sent as characters.
unsigned key_code(int key)
{
    switch (key) {
    case Qt::Key_Backspace: return key::backspace;
    case Qt::Key_Tab: return key::tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::enter;
    case Qt::Key_Shift: return key::shift;
    case Qt::Key_Control: return key::control;
    case Qt::Key_Escape: return key::escape;
    case Qt::Key_Space: return key::space;
    case Qt::Key_PageUp: return key::page_up;
    case Qt::Key_PageDown: return key::page_down;
    case Qt::Key_End: return key::end;
    case Qt::Key_Home: return key::home;
    case Qt::Key_Left: return key::left;
    case Qt::Key_Up: return key::up;
    case Qt::Key_Right: return key::right;
    case Qt::Key_Down: return key::down;
    case Qt::Key_Insert: return key::insert;
    case Qt::Key_Delete: return key::del;
    default: break;
    }
    // Counts on the function key codes being consecutive: F5 gives key::f1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return key::f1 + static_cast<unsigned>(key - Qt::Key_F1);
    // Qt numbers these keys by their ASCII capitals and digits, so the value passes unchanged; the
    // A key is 0x41 with or without Shift.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return static_cast<unsigned>(key);
    return 0;
}

// The buttons are those held after the event, so releasing the left button with Shift down gives
// mouse_flag::shift alone. The middle button sets no flag.
unsigned mouse_flags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    unsigned f = 0;
    if (buttons & Qt::LeftButton) f |= mouse_flag::left;
    if (buttons & Qt::RightButton) f |= mouse_flag::right;
    if (mods & Qt::ShiftModifier) f |= mouse_flag::shift;
    if (mods & Qt::ControlModifier) f |= mouse_flag::control;
    return f;
}

// Qt owns child widgets through their parent; this is the one place they are made.
template <class T, class... Args>
T* child(QWidget* parent, Args&&... args)
{
    // The parent goes last, where the constructors used here expect it: child<QLabel>(client_,
    // text) becomes new QLabel(text, client_).
    return new T(std::forward<Args>(args)..., parent);
}

// Declared ahead because add_entry and fill_menu call each other to build menus inside menus.
void fill_menu(QMenu* menu, const std::vector<MenuEntry>& entries, Window dialog, bool system);

void add_entry(QMenu* menu, const MenuEntry& e, Window dialog, bool system)
{
    if (e.separator) {
        menu->addSeparator();
        return;
    }
    if (e.is_popup()) {
        QMenu* sub = menu->addMenu(latin1(e.text));
        fill_menu(sub, e.popup, dialog, system);
        sub->setEnabled(!e.grayed);
        return;
    }
    QAction* a = menu->addAction(latin1(e.text));
    // An entry without a check mark stays a plain action, which Qt does not toggle on a click;
    // that is why the handler below undoes the flip only for checkable ones.
    a->setCheckable(e.checked);
    a->setChecked(e.checked);
    a->setEnabled(!e.grayed);
    a->setData(e.id);
    if (!e.shortcut.empty()) a->setShortcut(QKeySequence(latin1(e.shortcut)));
    // The id is copied because the handler outlives the entry: rebuild_menus passes entries from a
    // local vector.
    const int id = e.id;
    QObject::connect(a, &QAction::triggered, a, [a, dialog, id, system] {
        // Qt has just flipped the check mark itself; the dialog decides it.
        if (a->isCheckable()) a->setChecked(!a->isChecked());
        if (system) user_choose_system_menu(dialog, static_cast<unsigned>(id));
        else user_choose_menu(dialog, id);
    });
}

void fill_menu(QMenu* menu, const std::vector<MenuEntry>& entries, Window dialog, bool system)
{
    for (const auto& e : entries) add_entry(menu, e, dialog, system);
}

// A menu bar title as Qt shows it: Alt and the title's first letter open
// it, as on the old desktop, where that was the rule for a title that
// named no letter of its own ("&" before it). A "&&" stays one "&".
QString menu_title(const std::string& text)
{
    // A doubled ampersand counts too, so "Cut && Paste" is returned as it stands and gets no
    // letter, while "File" becomes "&File".
    if (text.find('&') != std::string::npos) return latin1(text);
    return QStringLiteral("&") + latin1(text);
}

// F10 (the menu bar) and Shift+F10 or the Menu key (the window's menu,
// the one a right click opens), unmodified otherwise.
bool is_menu_bar_key(const QKeyEvent* e) { return e->key() == Qt::Key_F10 && e->modifiers() == Qt::NoModifier; }
bool is_window_menu_key(const QKeyEvent* e)
{
    // The modifiers are compared whole, so Ctrl+Shift+F10 is not taken here and goes on to the
    // dialog as an ordinary key.
    return (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier) ||
           (e->key() == Qt::Key_Menu && e->modifiers() == Qt::NoModifier);
}

// Enter or Return, as the keypad or the main keys give it.
bool is_enter(const QKeyEvent* e)
{
    // Qt marks the keypad's Enter with KeypadModifier, so that one has to be let through;
    // Ctrl+Enter and Alt+Enter are refused.
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           !(e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
}

} // namespace

// The key message goes first and the characters it produced follow, on the press only. A full stop
// has no key code and arrives as a character alone.
void deliver_key(Window dialog, QKeyEvent* e, bool down)
{
    const unsigned code = key_code(e->key());
    if (code) user_key(dialog, code, down);
    if (!down) return;
    std::string typed;
    // Control characters other than Backspace, Enter, Tab and Escape are left out, so the 0x03 of
    // Ctrl+C is not typed. The cast matters where char is signed: 0xE9 would be negative and fail
    // the test against 0x20.
    for (char ch : e->text().toLatin1())
        if (static_cast<unsigned char>(ch) >= 0x20 || ch == '\b' || ch == '\r' || ch == '\t' || ch == 0x1B) typed += ch;
    if (!typed.empty()) user_characters(dialog, typed);
}

// ClientArea

ClientArea::ClientArea(Window dialog, QWidget* parent) : QWidget(parent), dialog_(dialog)
{
    // The client area takes the focus from a click but is not a stop for the Tab key.
    setFocusPolicy(Qt::ClickFocus);
    // Without tracking, Qt would report moves only while a button is held.
    setMouseTracking(true);
    // Qt no longer clears the background before a paint, so paintEvent has to cover the exposed
    // part itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(0, 0);
}

void ClientArea::paintEvent(QPaintEvent* e)
{
    // Runs before the surface is fetched, so the pointer is taken after any work this call does on
    // the dialog; a dialog without a surface then draws nothing.
    paint_now(dialog_);
    const Surface* s = client_surface(dialog_);
    if (!s) return;
    // The client pixels are shown in place (the image shares them); only
    // the part Qt asks for goes to the screen.
    QPainter p(this);
    // Widget and surface share one origin, so this rectangle names both source and target: an
    // exposed part at (40, 10) is copied from (40, 10) of the surface.
    const QRect exposed = e->rect();
    p.drawImage(exposed.topLeft(), image_of(*s), exposed);
}

void ClientArea::mouse(unsigned message, QMouseEvent* e)
{
    // Qt gives fractional positions, and toPoint rounds to the nearest pixel: 10.6 becomes 11.
    const QPoint p = e->position().toPoint();
    // A result of 0 is read as "not used by the dialog"; anything else after a right release keeps
    // the system menu closed.
    const Result r = user_mouse(dialog_, message, Point{p.x(), p.y()}, mouse_flags(e->buttons(), e->modifiers()));
    // A right click the dialog left alone opens the system menu.
    if (message == msg::right_button_up && r == 0)
        if (auto* w = dynamic_cast<DialogWindow*>(window())) w->show_system_menu(e->globalPosition().toPoint());
}

void ClientArea::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) mouse(msg::left_button_down, e);
    else if (e->button() == Qt::RightButton) mouse(msg::right_button_down, e);
}

void ClientArea::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) mouse(msg::left_button_up, e);
    else if (e->button() == Qt::RightButton) mouse(msg::right_button_up, e);
}

// Qt calls this for the second press in place of mousePressEvent, so the dialog gets down, up,
// double click, up.
void ClientArea::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) mouse(msg::left_button_double_click, e);
}

void ClientArea::mouseMoveEvent(QMouseEvent* e) { mouse(msg::mouse_move, e); }

// Also receives keys that a control left unused, since Qt passes those to the parent widget. The
// steps run in order of precedence, and the dialog gets the key when none of them took it; with no
// default button to press, Enter reaches it too. QWidget's handler is not called, as it would
// ignore the event and send it on to DialogWindow, which would deliver it a second time.
void ClientArea::keyPressEvent(QKeyEvent* e)
{
    auto* w = dynamic_cast<DialogWindow*>(window());
    if (e->key() == Qt::Key_Space && (e->modifiers() & Qt::AltModifier)) {
        if (w) w->show_system_menu(mapToGlobal(QPoint(0, 0)));
        return;
    }
    if (w && is_enter(e) && w->press_default_button()) return;
    if (w && w->open_menu_by_key(e)) return;
    deliver_key(dialog_, e, true);
}

// Releases skip the checks made for presses, so the dialog can get the release of an Enter whose
// press went to the default button.
void ClientArea::keyReleaseEvent(QKeyEvent* e) { deliver_key(dialog_, e, false); }

// ListModel

ListModel::ListModel(Window list, QObject* parent) : QAbstractListModel(parent), list_(list) {}

// A list is flat, so an item has no children and a valid parent gives 0 rows. Rows are counted
// from the control itself; the model keeps no copy of them.
int ListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid()) return 0;
    Control* c = find_control(list_);
    return c ? static_cast<int>(c->items.size()) : 0;
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    Control* c = find_control(list_);
    // The view may ask about a row that the list has since lost, so the row is checked against the
    // items as they are now.
    if (!c || !index.isValid() || index.row() >= static_cast<int>(c->items.size())) return {};
    const ListItem& item = c->items[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) return latin1(item.text);
    // The width is the list's client width and the height the item's own, so rows may differ in
    // height.
    if (role == Qt::SizeHintRole) return QSize(list_client(*c).width(), item.height);
    return {};
}

// The reset makes the view read the items afresh. It also drops the selection and current row,
// which sync_list puts back.
void ListModel::reload()
{
    beginResetModel();
    endResetModel();
}

// OwnerDrawDelegate

OwnerDrawDelegate::OwnerDrawDelegate(Window list, QObject* parent) : QStyledItemDelegate(parent), list_(list) {}

void OwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Control* c = find_control(list_);
    if (!c || !index.isValid() || index.row() >= static_cast<int>(c->items.size())) return;
    const int row = index.row();
    // Taken as a copy, because the dialog is called twice below and may change the list's items
    // meanwhile.
    const ListItem item = c->items[static_cast<std::size_t>(row)];
    Dialog* d = find_dialog(c->dialog);
    if (!d) return;
    const ControlColour cc = colours_for(*d, c);
    // Asking for the colours may run the dialog's code, so the control is looked up again before
    // it is used.
    if (!(c = find_control(list_))) return;
    // The cell starts out filled with the background, so a dialog that draws just the text still
    // gets a whole row.
    Surface cell(option.rect.width(), option.rect.height(), cc.background);
    // Selection comes from the control and focus from Qt, so the highlight follows the model even
    // where the view differs.
    unsigned state = c->selection == row ? item_state::selected : 0u;
    if (option.state & QStyle::State_HasFocus) state |= item_state::focus;
    // The dialog draws in the cell's own coordinates, from (0, 0); a row shown at y 48 is moved
    // there by the drawImage below.
    DrawItem di{c->id, row, state, &cell, Rect{0, 0, cell.width(), cell.height()}, item.data};
    deliver(c->dialog, event::DrawItem{di});
    painter->drawImage(option.rect.topLeft(), image_of(cell));
}

// Replaces the styled delegate's own measuring, which would go by the text and font, with the
// height set for the item.
QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    Control* c = find_control(list_);
    if (!c || !index.isValid() || index.row() >= static_cast<int>(c->items.size())) return {};
    return QSize(list_client(*c).width(), c->items[static_cast<std::size_t>(index.row())].height);
}

// DialogWindow

DialogWindow::DialogWindow(Dialog& d) : dialog_(d.handle)
{
    // Made first, because create_control gives the control widgets this parent.
    client_ = child<ClientArea>(this, d.handle);
    setCentralWidget(client_);
    setWindowTitle(latin1(d.caption));
    // CustomizeWindowHint turns off Qt's default title bar parts, leaving those the style bits add
    // below.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (d.style & style::caption) flags |= Qt::WindowTitleHint;
    if (d.style & style::system_menu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (d.style & style::minimize_box) flags |= Qt::WindowMinimizeButtonHint;
    if (d.style & style::maximize_box) flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    // Has no Qt parent; the unique_ptr owns it.
    system_menu_ = std::make_unique<QMenu>();
    system_menu_->setObjectName(QStringLiteral("system menu"));
    // Keeps the bar inside this window on desktops that would otherwise move it to a shared one.
    // It stays hidden until rebuild_menus finds a menu.
    menuBar()->setNativeMenuBar(false);
    menuBar()->setVisible(false);
    // Qt takes tab order and stacking of sibling widgets from the order they are made in, so the
    // dialog's own order is followed.
    for (auto& c : d.controls) create_control(d, *c);
}

void DialogWindow::create_control(Dialog& d, Control& c)
{
    ControlView v;
    switch (c.kind) {
    case ControlKind::list_box:
    case ControlKind::combo_box: {
        auto* view = child<QListView>(client_);
        v.model = new ListModel(c.handle, view);   // owned by the view
        view->setModel(v.model);
        view->setUniformItemSizes(false);
        // Scrolling by item makes the scroll bar's value a row number, which is what lets it be
        // copied to and from the control's top.
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setFrameShape((c.style & style::border) ? QFrame::Box : QFrame::NoFrame);
        view->setLineWidth(1);
        view->setVerticalScrollBarPolicy((c.style & style::vertical_scroll) ? Qt::ScrollBarAsNeeded
                                                                            : Qt::ScrollBarAlwaysOff);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (c.style & (style::owner_draw_fixed | style::owner_draw_variable))
            view->setItemDelegate(new OwnerDrawDelegate(c.handle, view));
        const Window list = c.handle;
        // The user's choice is a change of the selection: Qt also moves the
        // current row by itself without selecting it (the first row when the
        // view takes the focus, a press before the selection follows).
        QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view,
                         [this, list, view](const QItemSelection&, const QItemSelection&) {
                             // Looked up by id at the time of the signal; syncing means sync_list
                             // itself is moving the selection.
                             auto it = controls_.find(list.id);
                             // A view held from redrawing shows items the list no longer
                             // has: what it selects then is no choice of the user's.
                             if (it == controls_.end() || it->second.syncing || it->second.stale) return;
                             const QModelIndexList chosen = view->selectionModel()->selectedIndexes();
                             // The view shows the user's choice already.
                             it->second.from_user = true;
                             // With from_user set, update_control does not reload the view for a
                             // selection or scroll change, which would reset the model in the
                             // middle of its own signal. No selected row is reported as -1.
                             user_select_item(list, chosen.isEmpty() ? -1 : chosen.first().row());
                             // Looked up again because the call above may have removed the entry.
                             if ((it = controls_.find(list.id)) != controls_.end()) it->second.from_user = false;
                         });
        QObject::connect(view, &QListView::doubleClicked, view,
                         [list](const QModelIndex&) { user_double_click_item(list); });
        // The syncing test protects top: the reset in sync_list can move the bar to 0, and storing
        // that would lose the row sync_list is about to restore.
        QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, view, [this, list](int value) {
            auto it = controls_.find(list.id);
            Control* ctl = find_control(list);
            if (it != controls_.end() && !it->second.syncing && ctl) ctl->top = value;
        });
        v.widget = view;
        break;
    }
    case ControlKind::static_text: {
        auto* label = child<QLabel>(client_, latin1(static_shown_text(c.text)));
        // Only left-aligned text wraps; centred and right-aligned text keeps to its own lines.
        // Centred wins when both bits are set.
        label->setWordWrap(!(c.style & (style::centred | style::right_aligned)));
        label->setAlignment((c.style & style::centred) ? Qt::AlignHCenter | Qt::AlignTop
                            : (c.style & style::right_aligned) ? Qt::AlignRight | Qt::AlignTop
                                                               : Qt::AlignLeft | Qt::AlignTop);
        label->setContentsMargins(0, 0, 0, 0);
        label->setIndent(0);
        v.widget = label;
        break;
    }
    case ControlKind::icon: {
        auto* label = child<QLabel>(client_);
        // The control's text names the icon, and an unknown name leaves the label empty. The copy
        // detaches the image from the icon's pixels, which image_of merely shares.
        if (const Surface* icon = find_icon(c.text)) label->setPixmap(QPixmap::fromImage(image_of(*icon).copy()));
        v.widget = label;
        break;
    }
    case ControlKind::button: {
        if (c.style & style::check_box) {
            // The box shows the model's mark: Qt's own toggle on a click is
            // undone, and the dialog procedure sets the mark it wants.
            auto* box = child<QCheckBox>(client_, latin1(c.text));
            box->setChecked(c.checked);
            const Window w = c.handle;
            QObject::connect(box, &QCheckBox::clicked, box, [w, box] {
                if (const Control* ctl = find_control(w)) box->setChecked(ctl->checked);
                user_press_button(w);
            });
            v.widget = box;
            break;
        }
        auto* button = child<QPushButton>(client_, latin1(c.text));
        const Window w = c.handle;
        QObject::connect(button, &QPushButton::clicked, button, [w] { user_press_button(w); });
        // Qt lets Enter press a default button from elsewhere only in a QDialog, which this window
        // is not; press_default_button does it here.
        button->setDefault(c.style & style::default_button);
        v.widget = button;
        break;
    }
    case ControlKind::edit: {
        auto* edit = child<QLineEdit>(client_, latin1(c.text));
        edit->setReadOnly(c.style & style::read_only);
        edit->setFrame(true);
        const Window w = c.handle;
        // textEdited is emitted for the user's edits and not for setText, so text set by
        // update_control is not reported back.
        QObject::connect(edit, &QLineEdit::textEdited, edit,
                         [w](const QString& text) { user_edit_text(w, from_qt(text)); });
        v.widget = edit;
        break;
    }
    // Gets no widget and no entry in controls_, so update_control and apply_colours pass over it.
    case ControlKind::dialog: return;
    }
    v.widget->setObjectName(QStringLiteral("control %1").arg(c.id));
    v.widget->setGeometry(qrect(c.rect));
    v.widget->setFont(qfont_of(control_font(d, c)));
    v.widget->setEnabled(c.enabled);
    v.widget->setVisible(c.visible);
    controls_[c.handle.id] = v;
    // Done after storing, and on the stored entry: the handlers above look for the syncing flag in
    // controls_, not in the local v.
    if (v.model) sync_list(c, controls_[c.handle.id]);
}

void DialogWindow::apply_colours(Dialog& d, Control& c)
{
    auto it = controls_.find(c.handle.id);
    if (it == controls_.end()) return;
    // The handle is copied before colours_for, which may run the dialog's code and end the
    // control; c and the iterator are used again only if it is still there.
    const Window w = c.handle;
    const ControlColour cc = colours_for(d, &c);
    if (!find_control(w)) return;
    QWidget* widget = it->second.widget;
    QPalette pal = widget->palette();
    // A brush, when given, wins over the background colour.
    const QColor fill = qcolour(cc.brush ? *cc.brush : cc.background);
    // Labels fill with Window, edit fields and lists with Base, buttons with Button, so one colour
    // goes into all three; the text roles follow the same pattern.
    pal.setColor(QPalette::Window, fill);
    pal.setColor(QPalette::Base, fill);
    pal.setColor(QPalette::Button, fill);
    pal.setColor(QPalette::WindowText, qcolour(cc.text));
    pal.setColor(QPalette::Text, qcolour(cc.text));
    pal.setColor(QPalette::ButtonText, qcolour(cc.text));
    widget->setPalette(pal);
    // A transparent control leaves the client area's pixels showing behind it, and so does an
    // icon.
    widget->setAutoFillBackground(!cc.transparent && c.kind != ControlKind::icon);
}

// Expects a list view with its model. While the control holds back redrawing, the view is only
// marked stale, and Change::redraw catches up later.
void DialogWindow::sync_list(Control& c, ControlView& v)
{
    auto* view = static_cast<QListView*>(v.widget);
    if (!c.redraw) {
        v.stale = true;
        return;
    }
    // Set around the whole update, so the selection and scroll handlers do not take these steps
    // for the user's.
    v.syncing = true;
    v.model->reload();
    v.stale = false;
    if (c.selection >= 0) view->setCurrentIndex(v.model->index(c.selection));
    else view->clearSelection();
    // Comes after the selection, because setCurrentIndex scrolls to show its row: with selection 0
    // and top 5, the reverse order would leave row 0 in view. A top outside the items is skipped,
    // as in an empty list.
    if (c.top >= 0 && c.top < static_cast<int>(c.items.size()))
        view->verticalScrollBar()->setValue(c.top);
    v.syncing = false;
}

// Carries one kind of change from the control to its widget; a control without a widget is
// ignored.
void DialogWindow::update_control(Dialog& d, Control& c, Change what)
{
    auto it = controls_.find(c.handle.id);
    if (it == controls_.end()) return;
    ControlView& v = it->second;
    QWidget* w = v.widget;
    switch (what) {
    case Change::text:
        if (auto* label = dynamic_cast<QLabel*>(w)) {
            if (c.kind == ControlKind::icon) {
                if (const Surface* icon = find_icon(c.text)) label->setPixmap(QPixmap::fromImage(image_of(*icon).copy()));
            } else {
                label->setText(latin1(static_shown_text(c.text)));
            }
        } else if (auto* edit = dynamic_cast<QLineEdit*>(w)) {
            edit->setText(latin1(c.text));
        } else if (auto* button = dynamic_cast<QAbstractButton*>(w)) {
            button->setText(latin1(c.text));
        }
        break;
    case Change::check:
        if (auto* box = dynamic_cast<QCheckBox*>(w)) box->setChecked(c.checked);
        break;
    case Change::geometry: w->setGeometry(qrect(c.rect)); break;
    case Change::visibility:
        // Colours are asked for before the widget appears, so it does not first show with old
        // ones.
        if (c.visible) apply_colours(d, c);
        w->setVisible(c.visible);
        break;
    case Change::enabled: w->setEnabled(c.enabled); break;
    case Change::focus:
        w->setFocus(Qt::OtherFocusReason);
        // An edit field that is given the focus shows its text selected, as
        // the old dialogs did: typing replaces a preset answer, an arrow key
        // keeps it.
        if (auto* edit = dynamic_cast<QLineEdit*>(w)) edit->selectAll();
        break;
    case Change::font: w->setFont(qfont_of(control_font(d, c))); break;
    case Change::selection:
    case Change::scroll:
        // Skipped for the user's own choice, whereas Change::items below always syncs, since the
        // rows themselves differ.
        if (v.model && !v.from_user) sync_list(c, v);
        break;
    case Change::items:
        if (v.model) sync_list(c, v);
        break;
    case Change::redraw:
        // While held, the view neither paints nor asks about the items.
        w->setUpdatesEnabled(c.redraw);
        // A hold during which nothing changed leaves stale false, and the list keeps its view
        // without a reset.
        if (v.model && c.redraw && v.stale) sync_list(c, v);
        if (c.redraw) w->update();
        break;
    }
}

// Menus are compared with what was last built and rebuilt only on a difference, because clearing
// them destroys their actions and would disturb an open menu. The bar and the system menu are
// compared separately.
void DialogWindow::rebuild_menus(const Dialog& d)
{
    const std::vector<MenuEntry> bar = d.menu ? entries_of(d.menu.id) : std::vector<MenuEntry>{};
    if (bar != built_bar_) {
        menuBar()->clear();
        for (const auto& e : bar) {
            if (e.is_popup()) {
                QMenu* m = menuBar()->addMenu(menu_title(e.text));
                // The title as written, for those who read the menu bar back.
                m->menuAction()->setProperty("title", latin1(e.text));
                fill_menu(m, e.popup, dialog_, false);
                m->setEnabled(!e.grayed);
            } else if (!e.separator) {
                // A title without a popup acts as a command when clicked, and its text is shown as
                // written, with no letter added by menu_title.
                QAction* a = menuBar()->addAction(latin1(e.text));
                a->setEnabled(!e.grayed);
                a->setData(e.id);
                const int id = e.id;
                const Window dialog = dialog_;
                QObject::connect(a, &QAction::triggered, a, [dialog, id] { user_choose_menu(dialog, id); });
            }
        }
        built_bar_ = bar;
        menuBar()->setVisible(static_cast<bool>(d.menu));
    }
    const std::vector<MenuEntry> sys = system_menu_entries(d.handle);
    if (sys != built_system_) {
        system_menu_->clear();
        fill_menu(system_menu_.get(), sys, dialog_, true);
        built_system_ = sys;
    }
}

void DialogWindow::show_system_menu(QPoint global) { system_menu_->popup(global); }

// Returns true when the key was used. F10 without a visible menu bar, or the menu key with an
// empty system menu, returns false, and the callers then hand the key to the dialog.
bool DialogWindow::open_menu_by_key(const QKeyEvent* e)
{
    if (is_menu_bar_key(e) && menuBar()->isVisible() && !menuBar()->actions().isEmpty()) {
        menuBar()->setActiveAction(menuBar()->actions().first());
        return true;
    }
    if (is_window_menu_key(e) && !system_menu_->actions().isEmpty()) {
        show_system_menu(client_->mapToGlobal(QPoint(0, 0)));
        return true;
    }
    return false;
}

// Returns true when the desktop's frame margins are new, which tells geometry_from_user that the
// event was not the user's. It needs a visible window with a native handle, without which there
// are no margins to read.
bool DialogWindow::take_frame()
{
    Dialog* d = find_dialog(dialog_);
    if (!d || !isVisible() || !windowHandle()) return false;
    const QMargins m = windowHandle()->frameMargins();
    const detail::Margins now{m.left(), m.top(), m.right(), m.bottom()};
    if (frame_known && now == frame) return false;
    // Stored before the calls below, so that move or resize events they cause find the margins
    // known and do not come through here again.
    frame = now;
    frame_known = true;
    // A minimized window has its margins remembered but gets no new geometry.
    if (d->state == Show::minimized) return true;
    if (ui().backend) ui().backend->dialog_moved(*d);
    // Reports the model's own rectangle, not Qt's: a dialog meant to be 300 by 200 stays so
    // outside when a 30-pixel title bar appears.
    user_geometry(dialog_, d->outer, isMaximized() ? size_kind::maximized : size_kind::restored);
    paint_all();
    return true;
}

void DialogWindow::geometry_from_user()
{
    // Moves and resizes that arrive while applying is set are not taken as the user's.
    if (applying) return;
    Dialog* d = find_dialog(dialog_);
    if (!d || d->state == Show::hide) return;
    // The frame the desktop drew is news, not the user's doing.
    if (take_frame()) return;
    // The dialog's rectangle is the whole window, frame and title bar too.
    const QRect g = frameGeometry();
    // With margins 4, 30, 4, 4 (left, top, right, bottom) and contents of 200 by 100 at (104,
    // 130), this is 208 by 134 at (100, 100).
    const Rect outer = Rect::of(g.x(), g.y(), g.width(), g.height());
    // An event that merely confirms the rectangle the model has is dropped here.
    if (outer == d->outer) return;
    const unsigned kind = isMaximized() ? size_kind::maximized : size_kind::restored;
    user_geometry(dialog_, outer, kind);
    paint_all();
}

void DialogWindow::closeEvent(QCloseEvent* e)
{
    // The dialog decides: closing is its system command.
    e->ignore();
    send_sys_command(dialog_, syscmd::close);
    paint_all();
}

void DialogWindow::moveEvent(QMoveEvent* e)
{
    QMainWindow::moveEvent(e);
    geometry_from_user();
}

void DialogWindow::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    geometry_from_user();
}

// Handles minimizing and coming back from it. Maximizing a normal window is reported through
// resizeEvent, where geometry_from_user picks the size kind.
void DialogWindow::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || applying) return;
    Dialog* d = find_dialog(dialog_);
    if (!d) return;
    if (isMinimized() && d->state != Show::minimized) {
        // The rectangle is saved and the state set before the dialog hears of it. d->client is
        // left alone, so the size sent on restoring is the one from before, not the 0 by 0 sent
        // here.
        d->restored = d->outer;
        d->state = Show::minimized;
        deliver(dialog_, event::Size{size_kind::minimized, Size{0, 0}});
    } else if (!isMinimized() && d->state == Show::minimized) {
        d->state = isMaximized() ? Show::maximized : Show::normal;
        deliver(dialog_, event::Size{isMaximized() ? size_kind::maximized : size_kind::restored, d->client});
    }
}

// Presses the first default button found that is visible and enabled in the model and also visible
// on screen. False lets the caller pass Enter on to the dialog.
bool DialogWindow::press_default_button()
{
    for (const auto& [handle, view] : controls_) {
        const Control* c = find_control(Window{handle});
        // Returns straight from the press, without going on through controls_, which the dialog
        // may have changed in answer.
        if (c && c->kind == ControlKind::button && (c->style & style::default_button) && c->visible && c->enabled &&
            view.widget && view.widget->isVisible())
            return user_press_button(c->handle);
    }
    return false;
}

// Serves keys sent to the window itself, as when nothing inside it has the focus; those from the
// controls end at ClientArea, which follows the same order of steps.
void DialogWindow::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space && (e->modifiers() & Qt::AltModifier)) {
        show_system_menu(mapToGlobal(QPoint(0, 0)));
        return;
    }
    if (is_enter(e) && press_default_button()) return;
    if (open_menu_by_key(e)) return;
    deliver_key(dialog_, e, true);
}

} // namespace platform::qt
