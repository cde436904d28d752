#pragma once
// Inside the platform only: the Qt widgets that show a dialog of the shared
// state, and turn the user's input into messages for its procedure.

#include "platform/ui_model.h"

#include <QAbstractListModel>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

namespace platform::qt {

// The client area: shows the dialog's surface, takes mouse and keys.
class ClientArea final : public QWidget {
public:
    ClientArea(Window dialog, QWidget* parent);
    Window dialog() const { return dialog_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;

private:
    void mouse(unsigned message, QMouseEvent* e);
    Window dialog_;
};

// A list box's items as a Qt model, read straight from the shared state.
class ListModel final : public QAbstractListModel {
public:
    ListModel(Window list, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void reload();

private:
    Window list_;
};

// Owner-drawn items: the dialog draws each on a surface of the item's size.
class OwnerDrawDelegate final : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(Window list, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Window list_;
};

// One control's widgets.
struct ControlView {
    QWidget* widget = nullptr;        // owned by the client area
    ListModel* model = nullptr;       // list boxes
    bool syncing = false;             // changes made by us, not the user
    bool from_user = false;           // the user's change being passed on: the view shows it already
    bool stale = false;               // items changed while redraw was off
};

// A dialog's top-level window.
class DialogWindow final : public QMainWindow {
public:
    explicit DialogWindow(detail::Dialog& d);
    Window dialog() const { return dialog_; }
    ClientArea* client() const { return client_; }
    std::map<std::uint32_t, ControlView>& controls() { return controls_; }

    void create_control(detail::Dialog& d, detail::Control& c);
    void update_control(detail::Dialog& d, detail::Control& c, detail::Change what);
    void apply_colours(detail::Dialog& d, detail::Control& c);
    void rebuild_menus(const detail::Dialog& d);
    void show_system_menu(QPoint global);
    QMenu* system_menu() const { return system_menu_.get(); }
    // Enter in a dialog presses its default button, when it has one that
    // can be pressed; false when there is none.
    bool press_default_button();
    // F10 opens the menu bar, Shift+F10 or the Menu key the window's menu
    // (the one a right click and Alt+Space open, for desktops that keep
    // Alt+Space for themselves); false for any other key.
    bool open_menu_by_key(const QKeyEvent* e);

    bool applying = false;            // geometry set by us

    // The desktop's frame round the window (title bar included), as far as
    // the window manager has told: known once the window has been shown.
    detail::Margins frame;
    bool frame_known = false;
    // Takes the frame as it stands now. When it is new, the dialog keeps its
    // rectangle and its client area becomes what the frame leaves of it
    // (event::Move and event::Size as for any change); true then.
    bool take_frame();

protected:
    void closeEvent(QCloseEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    void geometry_from_user();
    void sync_list(detail::Control& c, ControlView& v);
    Window dialog_;
    ClientArea* client_ = nullptr;
    std::map<std::uint32_t, ControlView> controls_;
    std::unique_ptr<QMenu> system_menu_;
    std::vector<MenuEntry> built_bar_;
    std::vector<MenuEntry> built_system_;
};

// Sends a key press or release to a dialog as key_down / key_up and, for
// text typed with a press, characters.
void deliver_key(Window dialog, QKeyEvent* e, bool down);

} // namespace platform::qt

namespace platform::qt {
// Shows message boxes as Qt message boxes from now on.
void install_box_handler();
// The desktop clipboard (QClipboard) in place of the one in memory.
void install_clipboard();
} // namespace platform::qt
