// The Qt platform: the shared window state shown as Qt windows, timers as
// Qt timers, modal loops as Qt event loops.
#include "platform/qt_platform.h"
#include "platform/colour_dialog.h"
#include "platform/file_dialog.h"

#include "platform/audio.h"
#include "platform/memory_reuse.h"
#include "platform/clock.h"
#include "platform/icon.h"
#include "platform/qt_gui.h"
#include "platform/qt_widgets.h"
#include "platform/termination.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// Qt's own entry for delivering a key the way the window system does
// (shortcut override, then the shortcut map); QtTest uses the same one.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false,
                                               ushort count = 1);

namespace platform {

using namespace detail;

namespace {

// A window or timer that may be going away inside one of its own events:
// deleteLater lets Qt finish the event first.
struct LaterDelete {
    void operator()(QObject* o) const { o->deleteLater(); }
};

Qt::CursorShape shape_of(Cursor c)
{
    switch (c) {
    case Cursor::wait: return Qt::WaitCursor;
    case Cursor::cross: return Qt::CrossCursor;
    case Cursor::ibeam: return Qt::IBeamCursor;
    case Cursor::hand: return Qt::PointingHandCursor;
    case Cursor::size_all: return Qt::SizeAllCursor;
    case Cursor::arrow: break;
    }
    return Qt::ArrowCursor;
}

class QtBackend final : public Backend {
public:
    std::map<std::uint32_t, std::unique_ptr<qt::DialogWindow, LaterDelete>> windows;
    std::map<std::pair<std::uint32_t, unsigned>, std::unique_ptr<QTimer, LaterDelete>> timers;
    std::map<std::uint32_t, QEventLoop*> loops;
    bool menus_pending = false;
    int bar_height = 0;
    Margins last_frame;   // of the last framed window that closed
    QObject context;   // deferred work dies with the backend

    ~QtBackend() override
    {
        // At the end of the process no event loop runs to delete later:
        // windows and timers go now, before the application object.
        if (ui().backend == this) set_backend(nullptr);
        // Carries out the deletions already posted for windows and timers that were removed
        // earlier, while there is still an application to deliver them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Moving the pointer into a unique_ptr with the default deleter destroys the window here;
        // clearing the map would only post another deleteLater.
        for (auto& [id, w] : windows) std::unique_ptr<qt::DialogWindow>(w.release()).reset();
        for (auto& [key, t] : timers) std::unique_ptr<QTimer>(t.release()).reset();
    }

    // Null for a handle without a Qt window, which callers must expect.
    qt::DialogWindow* window(Window w)
    {
        auto it = windows.find(w.id);
        return it == windows.end() ? nullptr : it->second.get();
    }

    void dialog_created(Dialog& d) override
    {
        auto w = std::unique_ptr<qt::DialogWindow, LaterDelete>(new qt::DialogWindow(d));
        if (d.modal) w->setWindowModality(Qt::ApplicationModal);
        w->setObjectName(QString::fromStdString(d.name));
        qt::DialogWindow* raw = w.get();
        // Stored before the geometry, menus and icon are applied, so that a lookup by handle made
        // during those steps already finds the window.
        windows[d.handle.id] = std::move(w);
        apply_geometry_to_qt(d, *raw);
        raw->rebuild_menus(d);
        refresh_icon(*raw);
    }

    void dialog_destroying(Dialog& d) override
    {
        auto it = windows.find(d.handle.id);
        if (it == windows.end()) return;
        if (it->second->frame_known) last_frame = it->second->frame;
        it->second->hide();
        windows.erase(it);
    }

    // The rectangle is the whole window: Qt places the frame's top-left
    // corner (the window manager does, before the window is first shown)
    // and gives what the frame leaves to the menu bar and client area.
    void apply_geometry_to_qt(Dialog& d, qt::DialogWindow& w)
    {
        const Margins m = frame_margins(d);
        w.applying = true;
        w.resize(std::max(d.outer.width() - m.left - m.right, 1), std::max(d.outer.height() - m.top - m.bottom, 1));
        w.move(d.outer.left, d.outer.top);
        w.applying = false;
    }

    bool any_frame_known() const
    {
        return std::any_of(windows.begin(), windows.end(), [](const auto& w) { return w.second->frame_known; });
    }

    // The first window shown under a window manager waits (a second at most)
    // until it is on screen, so that its frame is known before anything is
    // sized to fit inside it: the frame of this window is then the guess for
    // every later one. Timers and input wait meanwhile.
    void wait_for_first_frame(qt::DialogWindow& w)
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || any_frame_known()) return;
        const QDeadlineTimer deadline(1000);
        const auto flags = QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;
        while (w.windowHandle() && !w.windowHandle()->isExposed() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(flags);
            QThread::msleep(2);
        }
        QCoreApplication::processEvents(flags);
        w.take_frame();
    }

    void dialog_changed(Dialog& d) override
    {
        qt::DialogWindow* w = window(d.handle);
        if (!w) return;
        w->setWindowTitle(QString::fromLatin1(d.caption.data(), static_cast<qsizetype>(d.caption.size())));
        w->setEnabled(d.enabled);
        // The bar shows or goes at once (the client area depends on it); its
        // items are rebuilt later, never inside the action being triggered.
        w->menuBar()->setVisible(static_cast<bool>(d.menu));
        menus_changed();
        w->applying = true;
        switch (d.state) {
        case Show::hide: w->hide(); break;
        case Show::minimized: w->showMinimized(); break;
        case Show::maximized:
        case Show::normal:
        case Show::restore:
            if (!w->isVisible()) {
                // Control colours are asked once the dialog is set up and about to show.
                const Window h = d.handle;
                std::vector<Window> controls;
                for (auto& c : d.controls) controls.push_back(c->handle);
                for (Window cw : controls) {
                    Dialog* live = find_dialog(h);
                    Control* c = find_control(cw);
                    if (live && c) w->apply_colours(*live, *c);
                }
            }
            if (w->isMinimized() || w->isMaximized()) w->showNormal();
            if (!w->isVisible()) {
                w->show();
                w->applying = false;
                if (find_dialog(d.handle)) wait_for_first_frame(*w);
                return;
            }
            w->show();
            break;
        }
        w->applying = false;
    }

    void dialog_moved(Dialog& d) override
    {
        qt::DialogWindow* w = window(d.handle);
        if (!w || d.state == Show::minimized) return;
        apply_geometry_to_qt(d, *w);
    }

    void control_changed(Dialog& d, Control& c, Change what) override
    {
        if (qt::DialogWindow* w = window(d.handle)) w->update_control(d, c, what);
    }

    void menus_changed() override
    {
        // Menus are rebuilt once the current event is done, so that no
        // action is deleted while it is being triggered.
        if (menus_pending) return;
        menus_pending = true;
        QTimer::singleShot(0, &context, [this] {
            // Cleared before the rebuild, so a change that arrives during it schedules another
            // one. Several changes within one event share a single rebuild.
            menus_pending = false;
            for (auto& [id, w] : windows)
                if (Dialog* d = find_dialog(Window{id})) w->rebuild_menus(*d);
        });
    }

    void paint_requested(Dialog& d) override
    {
        if (qt::DialogWindow* w = window(d.handle)) w->client()->update();
    }

    void cursor_changed(Cursor c) override
    {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
        // Qt keeps override cursors on a stack. The loop above empties it, so at most one override
        // is left, and the arrow needs none.
        if (c != Cursor::arrow) QGuiApplication::setOverrideCursor(QCursor(shape_of(c)));
    }

    void refresh_icon(qt::DialogWindow& w)
    {
        // Without a class icon the window gets an empty QIcon, which clears any icon set before.
        // The copy gives the pixmap pixels that do not depend on the surface.
        if (const Surface* icon = find_icon(ui().class_icon))
            w.setWindowIcon(QIcon(QPixmap::fromImage(qt::image_of(*icon).copy())));
        else
            w.setWindowIcon(QIcon());
    }

    void class_icon_changed() override
    {
        for (auto& [id, w] : windows) refresh_icon(*w);
    }

    void arm_timer(Window dialog, unsigned id, unsigned ms) override
    {
        // Arming an id that is already armed reuses its QTimer, and start then begins the interval
        // again with the new length.
        auto& slot = timers[{dialog.id, id}];
        if (!slot) {
            slot.reset(new QTimer());
            // The dialog handle and id are captured by value, so the callback holds no pointer
            // into the map, whose entry the timer's own handler may erase. Painting follows at
            // once, to show what the handler changed.
            QObject::connect(slot.get(), &QTimer::timeout, slot.get(), [dialog, id] {
                fire_timer(dialog, id);
                paint_all();
            });
        }
        // QTimer takes an int, so longer intervals are capped at its largest value instead of
        // turning negative.
        slot->start(static_cast<int>(std::min(ms, 0x7FFFFFFFu)));
    }

    bool disarm_timer(Window dialog, unsigned id) override
    {
        auto it = timers.find({dialog.id, id});
        if (it == timers.end()) return false;
        // The deletion is deferred, so the timer must be stopped now or it could fire once more
        // after being disarmed.
        it->second->stop();
        timers.erase(it);
        return true;
    }

    bool timer_armed(Window dialog, unsigned id) const override { return timers.count({dialog.id, id}) != 0; }

    void disarm_all(Window dialog) override
    {
        for (auto it = timers.begin(); it != timers.end();) {
            if (it->first.first == dialog.id) {
                it->second->stop();
                // Erasing invalidates the iterator, so the walk goes on from the one erase
                // returns.
                it = timers.erase(it);
            } else {
                ++it;
            }
        }
    }

    int run_modal(Window dialog) override
    {
        Dialog* d = find_dialog(dialog);
        if (!d) return -1;
        // A dialog may have ended before its loop starts. Then nobody would be left to quit the
        // loop, so it is not entered.
        if (!d->ended) {
            QEventLoop loop;
            loops[dialog.id] = &loop;
            loop.exec();
            loops.erase(dialog.id);
        }
        // Looked up again because the dialog may have been destroyed while the loop ran; the old
        // pointer must not be used, and -1 stands for a dialog that is gone.
        d = find_dialog(dialog);
        return d ? d->result : -1;
    }

    void modal_ended(Dialog& d) override
    {
        auto it = loops.find(d.handle.id);
        // A dialog that ends outside its modal loop has no entry here, so there is nothing to
        // quit.
        if (it != loops.end()) it->second->quit();
    }

    void run_until(Window w, const std::function<bool()>& done, std::uint64_t limit_ms) override
    {
        // Capped so that the remaining time also fits the int that QTimer takes. With a limit of 0
        // the deadline has already passed, and the function returns without handling any event.
        const QDeadlineTimer deadline(static_cast<qint64>(std::min<std::uint64_t>(limit_ms, 0x7FFFFFFF)));
        // Each wait ends at the latest when this timer wakes the loop at the deadline.
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        while (!done() && is_window(w) && !deadline.hasExpired()) {
            // WaitForMoreEvents sleeps until something arrives, so with no other events only this
            // timer ends the wait. At least 1 ms is asked for, so a remainder rounded down to 0
            // does not make the loop spin.
            if (!wake.isActive()) wake.start(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

    void pump() override
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    Size screen_size() const override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        // Without a screen a fixed size is reported, so callers never get an empty one.
        if (!s) return Size{800, 600};
        return Size{s->geometry().width(), s->geometry().height()};
    }

    // The window manager's frame is part of a dialog's rectangle, as the
    // saved composer rectangle is the whole window. It is known once the
    // window has been shown; until then the frame of a window that has one
    // stands in (none without a window manager, and offscreen).
    Margins frame_margins(const Dialog& d) const override
    {
        auto it = windows.find(d.handle.id);
        if (it != windows.end() && it->second->frame_known) return it->second->frame;
        for (const auto& [id, w] : windows)
            if (w->frame_known) return w->frame;
        return last_frame;
    }

    int menu_bar_height(const Dialog& d) const override { return d.menu ? bar_height : 0; }

    Point cursor_position() const override
    {
        const QPoint p = QCursor::pos();
        return Point{p.x(), p.y()};
    }

    Surface capture(Dialog& d) override
    {
        qt::DialogWindow* w = window(d.handle);
        if (!w) return render_client(d);
        // Pending painting is finished first so the picture shows the current state. A dialog
        // without a Qt window is rendered from the shared state instead.
        paint_now(d.handle);
        return qt::surface_of(w->client()->grab().toImage());
    }

    // The desktop draws the frame and caption outside the window; what Qt
    // draws is the menu bar and the client area.
    Surface capture_window(Dialog& d) override
    {
        qt::DialogWindow* w = window(d.handle);
        if (!w) return render_window(d);
        // A picture taken now would show old menus, so this window's are rebuilt early. The call
        // already queued still runs later and covers the other windows.
        if (menus_pending) {
            menus_pending = false;
            w->rebuild_menus(d);
        }
        paint_now(d.handle);
        return qt::surface_of(w->grab().toImage());
    }
};

struct QtState {
    int argc = 0;
    std::vector<char*> argv;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<QtBackend> backend;
    // Wakes the event loop when a termination signal came.
    std::unique_ptr<QSocketNotifier> termination;

    ~QtState()
    {
        static QSocketNotifier* kept_notifier = termination.release();
        (void)kept_notifier;
        // Reached only when stop_qt was not called: by now Qt's platform
        // plugin has been torn down by its own exit handlers, and deleting
        // windows would crash. They are left to the system, still reachable.
        static QtBackend* kept_backend = backend.release();
        static QApplication* kept_app = app.release();
        (void)kept_backend;
        (void)kept_app;
    }
};

QtState& qt_state()
{
    static QtState s;
    return s;
}

bool display_available()
{
    // An explicit Qt platform counts as a display, so "offscreen" works on a machine with neither
    // X11 nor Wayland.
    const char* platform_env = std::getenv("QT_QPA_PLATFORM");
    if (platform_env && *platform_env) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

} // namespace

bool start_qt(int& argc, char** argv)
{
    static bool tried = false;
    static bool started = false;
    if (tried) return started;
    tried = true;
    if (!display_available() || QCoreApplication::instance()) return false;
    reuse_freed_picture_memory();
    QtState& s = qt_state();
    s.argc = argc;
    s.argv.assign(argv, argv + argc);
    s.argv.push_back(nullptr);
    qt::prepare_qt_environment();
    s.app = std::make_unique<QApplication>(s.argc, s.argv.data());
    s.backend = std::make_unique<QtBackend>();
    {
        QMenuBar probe;
        probe.setNativeMenuBar(false);
        probe.addMenu(QStringLiteral("&File"));
        s.backend->bar_height = probe.sizeHint().height();
    }
    set_backend(s.backend.get());
    catch_termination_signals();
    if (termination_fd() >= 0) {
        s.termination = std::make_unique<QSocketNotifier>(termination_fd(), QSocketNotifier::Read);
        QObject::connect(s.termination.get(), &QSocketNotifier::activated, [] {
            if (take_termination_request()) close_windows_for_termination();
        });
    }
    use_system_clock();
    qt::install_box_handler();
    qt::install_clipboard();
    install_sdl_media();
    started = true;
    return true;
}

namespace {

std::vector<MenuEntry> entries_of_actions(const QList<QAction*>& actions)
{
    std::vector<MenuEntry> out;
    for (QAction* a : actions) {
        MenuEntry e;
        if (a->isSeparator()) {
            e.separator = true;
        } else {
            const QVariant title = a->property("title");
            e.text = (title.isValid() ? title.toString() : a->text()).toLatin1().toStdString();
            e.id = a->data().isValid() ? a->data().toInt() : 0;
            e.checked = a->isChecked();
            e.grayed = !a->isEnabled();
            e.shortcut = a->shortcut().toString().toLatin1().toStdString();
            if (QMenu* sub = a->menu()) e.popup = entries_of_actions(sub->actions());
        }
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace

QtWindowReport inspect_qt_window(Window dialog)
{
    QtWindowReport r;
    QtBackend* b = qt_state().backend.get();
    qt::DialogWindow* w = b ? b->window(dialog) : nullptr;
    if (!w) return r;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    r.exists = true;
    r.shown = w->isVisible();
    r.title = w->windowTitle().toLatin1().toStdString();
    if (w->menuBar()->isVisible()) r.menu_bar = entries_of_actions(w->menuBar()->actions());
    r.system_menu = entries_of_actions(w->system_menu()->actions());
    for (auto& [id, view] : w->controls())
        if (view.widget->isVisible())
            if (Control* c = find_control(Window{id})) {
                r.visible_controls.push_back(c->id);
                const QRect g = view.widget->geometry();
                r.control_rects[c->id] = Rect::of(g.x(), g.y(), g.width(), g.height());
                if (const auto* label = qobject_cast<const QLabel*>(view.widget); label && !label->text().isEmpty()) {
                    if (label->wordWrap()) {
                        int longest = 0;
                        for (const QString& word : label->text().split(' ', Qt::SkipEmptyParts))
                            longest = std::max(longest, label->fontMetrics().horizontalAdvance(word));
                        r.text_needs[c->id] = Size{longest, label->heightForWidth(g.width())};
                    } else {
                        const QSize hint = label->sizeHint();
                        r.text_needs[c->id] = Size{hint.width(), hint.height()};
                    }
                }
            }
    r.client = Size{w->client()->width(), w->client()->height()};
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        r.menu_open = true;
        r.open_menu = menu == w->system_menu() ? std::string() : menu->title().remove('&').toLatin1().toStdString();
    }
    std::sort(r.visible_controls.begin(), r.visible_controls.end());
    return r;
}

namespace {

// Searches depth first and returns the first match. An action that opens a submenu is never the
// answer itself, even if it carries the id.
QAction* find_action(const QList<QAction*>& actions, int id)
{
    for (QAction* a : actions) {
        if (QMenu* sub = a->menu()) {
            if (QAction* found = find_action(sub->actions(), id)) return found;
        } else if (!a->isSeparator() && a->data().isValid() && a->data().toInt() == id) {
            return a;
        }
    }
    return nullptr;
}

} // namespace

bool qt_trigger_menu(Window dialog, int id, bool system_menu)
{
    QtBackend* b = qt_state().backend.get();
    qt::DialogWindow* w = b ? b->window(dialog) : nullptr;
    if (!w) return false;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QAction* a = find_action(system_menu ? w->system_menu()->actions() : w->menuBar()->actions(), id);
    // trigger does nothing on a disabled action, so a grayed entry is reported as a failure here.
    if (!a || !a->isEnabled()) return false;
    a->trigger();
    QCoreApplication::processEvents();
    return true;
}

namespace {

// The widget of a control that is shown and takes input, with events handled.
QWidget* live_widget(Window control)
{
    QtBackend* b = qt_state().backend.get();
    Control* c = find_control(control);
    qt::DialogWindow* w = b && c ? b->window(c->dialog) : nullptr;
    if (!w) return nullptr;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Looked up after the events have run, since handling them may have changed the set of
    // controls.
    auto it = w->controls().find(control.id);
    if (it == w->controls().end()) return nullptr;
    QWidget* widget = it->second.widget;
    return widget->isVisible() && widget->isEnabled() ? widget : nullptr;
}

} // namespace

namespace {

// Mouse events at the middle of a list view's row, as a click sends them.
void mouse_on_row(QListView* view, int row, std::initializer_list<QEvent::Type> events)
{
    const QModelIndex index = view->model()->index(row, 0);
    // A row outside the visible part has no point that can be clicked, so it is scrolled into view
    // before its rectangle is taken.
    view->scrollTo(index);
    const QPointF at = view->visualRect(index).center();
    const QPointF global = view->viewport()->mapToGlobal(at);
    for (QEvent::Type type : events) {
        // Qt reports the buttons still down after the event, so a release has none while a press
        // or double click has the left one.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &e);
    }
    QCoreApplication::processEvents();
}

} // namespace

bool qt_select_list_item(Window list, int index)
{
    auto* view = dynamic_cast<QListView*>(live_widget(list));
    // The cast also turns away a missing, hidden or disabled control, for which live_widget gives
    // null.
    if (!view || index < 0 || index >= view->model()->rowCount()) return false;
    mouse_on_row(view, index, {QEvent::MouseButtonPress, QEvent::MouseButtonRelease});
    return true;
}

bool qt_double_click_list_item(Window list)
{
    auto* view = dynamic_cast<QListView*>(live_widget(list));
    if (!view || !view->currentIndex().isValid()) return false;
    // This is the order in which Qt delivers a real double click: the first click complete, then
    // the double-click event in place of a second press.
    mouse_on_row(view, view->currentIndex().row(),
                 {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                  QEvent::MouseButtonRelease});
    return true;
}

bool qt_click_button(Window button)
{
    auto* push = dynamic_cast<QAbstractButton*>(live_widget(button));
    if (!push) return false;
    push->click();
    QCoreApplication::processEvents();
    return true;
}

bool qt_press_keys(Window control, std::string_view keys)
{
    QWidget* target = live_widget(control);
    QtBackend* b = qt_state().backend.get();
    if (qt::DialogWindow* w = b ? b->window(control) : nullptr) {
        w->activateWindow();
        target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
    }
    // An open menu takes the keys, as it does under a window system.
    if (QWidget* popup = QApplication::activePopupWidget()) target = popup;
    const QKeySequence sequence(QString::fromLatin1(keys.data(), static_cast<qsizetype>(keys.size())));
    if (!target || sequence.isEmpty()) return false;
    const QKeyCombination combination = sequence[0];
    const int key = static_cast<int>(combination.key());
    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    // As the window system does: the shortcut map has the first word.
    if (!qt_sendShortcutOverrideEvent(target, 0, key, mods, QString(), false, 1)) {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(target, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(target, &release);
    QCoreApplication::processEvents();
    return true;
}

bool qt_type_into(Window edit, std::string_view text)
{
    auto* line = dynamic_cast<QLineEdit*>(live_widget(edit));
    if (!line || line->isReadOnly()) return false;
    // With everything selected, insert replaces the old text instead of adding to it.
    line->selectAll();
    line->insert(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    QCoreApplication::processEvents();
    return true;
}

bool qt_type_keys(Window edit, std::string_view text)
{
    // An edit field, or a dialog's client area (the stage).
    QWidget* target = dynamic_cast<QLineEdit*>(live_widget(edit));
    QtBackend* b = qt_state().backend.get();
    if (qt::DialogWindow* w = !target && b ? b->window(edit) : nullptr) target = w->client();
    if (!target) return false;
    for (char ch : text) {
        const QString typed = QString::fromLatin1(&ch, 1);
        // Enter and Backspace as their keys give them, with their characters.
        const int key = ch == '\r' ? Qt::Key_Return : ch == '\b' ? Qt::Key_Backspace : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
        QApplication::sendEvent(target, &release);
    }
    QCoreApplication::processEvents();
    return true;
}

bool qt_close(Window dialog)
{
    QtBackend* b = qt_state().backend.get();
    qt::DialogWindow* w = b ? b->window(dialog) : nullptr;
    if (!w) return false;
    // The window gets a close event, as from its title bar, and its handler decides what happens;
    // the result only says that the window was found.
    w->close();
    QCoreApplication::processEvents();
    return true;
}

bool qt_mouse(Window dialog, unsigned message, Point p, unsigned keys)
{
    QtBackend* b = qt_state().backend.get();
    qt::DialogWindow* w = b ? b->window(dialog) : nullptr;
    if (!w) return false;
    QEvent::Type type = QEvent::MouseButtonPress;
    Qt::MouseButtons held = Qt::LeftButton;
    switch (message) {
    case msg::left_button_down: break;
    case msg::mouse_move: type = QEvent::MouseMove; break;
    case msg::left_button_up:
        type = QEvent::MouseButtonRelease;
        held = Qt::NoButton;
        break;
    default: return false;
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QWidget* client = w->client();
    const QPointF local(p.x, p.y);
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (keys & mouse_flag::shift) modifiers |= Qt::ShiftModifier;
    if (keys & mouse_flag::control) modifiers |= Qt::ControlModifier;
    QMouseEvent event(type, local, client->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, modifiers);
    QApplication::sendEvent(client, &event);
    QCoreApplication::processEvents();
    return true;
}

Surface grab_qt_window(Window dialog)
{
    QtBackend* b = qt_state().backend.get();
    qt::DialogWindow* w = b ? b->window(dialog) : nullptr;
    if (!w) return {};
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return qt::surface_of(w->grab().toImage());
}

void stop_qt()
{
    QtState& s = qt_state();
    if (!s.app) return;
    // Dialogs still open go first, with their messages, then the windows.
    std::vector<Window> open;
    for (auto& [id, d] : ui().dialogs) open.push_back(d->handle);
    for (Window w : open) destroy_window(w);
    set_file_dialog_handler({});
    set_colour_dialog_handler({});
    s.termination.reset();
    s.backend.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s.app.reset();
}

bool qt_active()
{
    // False as well when another backend has been installed while Qt's still exists.
    return qt_state().backend && ui().backend == qt_state().backend.get();
}

} // namespace platform
