#pragma once
// Menus: a menu bar of popups, built from resource data, with items named
// by identifiers. Items are found by identifier anywhere below a menu
// (popups included) or by position in one menu. Choosing an item sends
// event::Command with its identifier to the dialog that shows the menu.
//
// The system menu of a dialog (the window menu: on screen it opens from
// Alt+Space or the right mouse button) has a "Close" item sending
// syscmd::close, and takes items appended by the program, which send
// event::SysCommand with their identifier.

#include "platform/messages.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One entry of a menu: an item (identifier and text, "&" marking the
// access key), a popup (text and the entries under it), or a separator.
struct MenuEntry {
    std::string text;
    int id = 0;
    bool checked = false;
    bool grayed = false;
    bool separator = false;
    // A key that chooses the item while its window is active, as written
    // on the menu: "Ctrl+X", "Ctrl+Shift+Z", "Del". Empty: none.
    std::string shortcut;
    std::vector<MenuEntry> popup;   // non-empty: this entry opens a popup

    bool is_popup() const { return !popup.empty(); }
    bool operator==(const MenuEntry&) const = default;

    static MenuEntry item(std::string text, int id) { MenuEntry e; e.text = std::move(text); e.id = id; return e; }
    static MenuEntry item(std::string text, int id, std::string shortcut)
    { MenuEntry e = item(std::move(text), id); e.shortcut = std::move(shortcut); return e; }
    static MenuEntry sub(std::string text, std::vector<MenuEntry> entries)
    { MenuEntry e; e.text = std::move(text); e.popup = std::move(entries); return e; }
    static MenuEntry line() { MenuEntry e; e.separator = true; return e; }
};

struct MenuTemplate {
    std::string name;               // "CARDMENU"
    std::vector<MenuEntry> entries; // the bar: usually popups only
};

// A menu handle: a whole menu or one of its popups. 0 is no menu. Like
// window handles, handles are never reused and dead ones fail quietly.
struct Menu {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Menu&) const = default;
};

Menu load_menu(const MenuTemplate& tmpl);
// Destroys a menu and its popups; a dialog showing it loses its menu bar.
bool destroy_menu(Menu menu);

// Shows `menu` as the dialog's menu bar (a null menu removes the bar). The
// client area shrinks or grows by the bar's height; the outer rectangle stays.
bool set_menu(Window dialog, Menu menu);
Menu get_menu(Window dialog);
// Draws the menu bar again after its items changed.
void draw_menu_bar(Window dialog);

// The popup at `position` (from 0) of a menu, or a null menu.
Menu sub_menu(Menu menu, int position);
int menu_item_count(Menu menu);

// By identifier, searching popups too. check_menu_item returns whether the
// item was checked before, or false when there is no such item.
bool check_menu_item(Menu menu, int id, bool checked);
bool is_menu_item_checked(Menu menu, int id);
bool enable_menu_item(Menu menu, int id, bool enabled);
bool set_menu_item_text(Menu menu, int id, std::string_view text);
// Adds an entry at the end of a menu or popup.
bool append_menu(Menu menu, const MenuEntry& entry);
// Removes the item with `id`.
bool delete_menu_item(Menu menu, int id);

// The entries of a menu as they stand now (checks and texts included).
std::vector<MenuEntry> menu_entries(Menu menu);

// The system menu: appends an entry (an item or a separator) to the
// dialog's system menu; and the entries as they stand: the platform's own
// "&Close" (syscmd::close) first, then the appended ones in order.
bool append_system_menu(Window dialog, const MenuEntry& entry);
std::vector<MenuEntry> system_menu_entries(Window dialog);

} // namespace platform
