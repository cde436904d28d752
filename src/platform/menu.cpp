// Menus on the shared state: a tree of nodes named by handles.
#include "platform/menu.h"

#include "platform/ui_model.h"

namespace platform {

using namespace detail;

namespace {

// Gives null for a handle not in the map, which is how the functions below turn dead handles into
// quiet failures. The pointer lasts only until that node is erased.
MenuNode* node(std::uint32_t id)
{
    auto& menus = ui().menus;
    auto it = menus.find(id);
    return it == menus.end() ? nullptr : &it->second;
}

// Takes its own handle before building the popups, depth first: if next_handle is 10, a bar with
// two flat popups gets 10, 11 and 12. The result goes into the item's popup field, where 0 marks a
// plain item.
std::uint32_t build(const std::vector<MenuEntry>& entries, std::uint32_t parent)
{
    const std::uint32_t id = ui().next_handle++;
    ui().menus[id].parent = parent;
    for (const auto& e : entries) {
        MenuItem item{e.text, e.id, e.checked, e.grayed, e.separator, 0, e.shortcut};
        if (e.is_popup()) item.popup = build(e.popup, id);
        // The map may have grown; look the node up again.
        ui().menus[id].items.push_back(std::move(item));
    }
    return id;
}

// Searches depth first in menu order and returns the first match, so of two items with the same
// identifier only the earlier is reached. Separators and popup entries never match, whatever
// identifier they carry.
MenuItem* find_item(std::uint32_t menu, int id)
{
    MenuNode* n = node(menu);
    if (!n) return nullptr;
    for (auto& item : n->items) {
        if (!item.separator && !item.popup && item.id == id) return &item;
        if (item.popup)
            if (MenuItem* found = find_item(item.popup, id)) return found;
    }
    return nullptr;
}

void erase_tree(std::uint32_t menu)
{
    MenuNode* n = node(menu);
    if (!n) return;
    // The child handles are copied out first, because erasing the node destroys the items that
    // hold them.
    std::vector<std::uint32_t> children;
    for (const auto& item : n->items)
        if (item.popup) children.push_back(item.popup);
    ui().menus.erase(menu);
    for (auto child : children) erase_tree(child);
}

void changed()
{
    if (ui().backend) ui().backend->menus_changed();
}

} // namespace

namespace detail {

// Copies the tree back into the form build takes, without handles, so the result stays usable
// after the menu changes or is destroyed. A dead handle gives an empty list.
std::vector<MenuEntry> entries_of(std::uint32_t menu)
{
    std::vector<MenuEntry> out;
    MenuNode* n = node(menu);
    if (!n) return out;
    for (const auto& item : n->items) {
        MenuEntry e;
        e.text = item.text;
        e.id = item.id;
        e.checked = item.checked;
        e.grayed = item.grayed;
        e.separator = item.separator;
        e.shortcut = item.shortcut;
        if (item.popup) e.popup = entries_of(item.popup);
        out.push_back(std::move(e));
    }
    return out;
}

// Returns the identifier of the first item with this shortcut, or 0 for none. The text must match
// exactly, letter case included.
int find_menu_shortcut(std::uint32_t menu, std::string_view shortcut)
{
    MenuNode* n = node(menu);
    if (!n || shortcut.empty()) return 0;
    for (const auto& item : n->items) {
        // A grayed popup is skipped with everything under it, so its items' shortcuts rest too.
        if (item.grayed || item.separator) continue;
        if (item.popup) {
            if (const int id = find_menu_shortcut(item.popup, shortcut)) return id;
        } else if (item.shortcut == shortcut) {
            return item.id;
        }
    }
    return 0;
}

const MenuItem* find_menu_item(std::uint32_t menu, int id)
{
    // Only the first match counts: if it is grayed the result is null, even when a later item
    // shares the identifier.
    const MenuItem* item = find_item(menu, id);
    return item && !item->grayed ? item : nullptr;
}

} // namespace detail

Menu load_menu(const MenuTemplate& tmpl) { return Menu{build(tmpl.entries, 0)}; }

bool destroy_menu(Menu menu)
{
    if (!node(menu.id)) return false;
    // The windows are gathered before any is changed, because set_menu runs geometry and backend
    // code that should not work under a loop over the dialogs. The tree is erased last, once no
    // dialog shows it.
    std::vector<Window> showing;
    for (auto& [id, d] : ui().dialogs)
        if (d->menu == menu) showing.push_back(d->handle);
    for (Window w : showing) set_menu(w, Menu{});
    erase_tree(menu.id);
    changed();
    return true;
}

bool set_menu(Window dialog, Menu menu)
{
    Dialog* d = find_dialog(dialog);
    // A null menu passes, since it removes the bar; a handle that is set must name a living menu.
    if (!d || (menu && !node(menu.id))) return false;
    // Showing the same menu again succeeds without a new layout or redraw.
    if (d->menu == menu) return true;
    d->menu = menu;
    changed();
    // The outer rectangle stays; the client area takes what the bar leaves.
    user_geometry(dialog, d->outer, size_kind::restored);
    // The dialog is looked up again instead of trusting the pointer across the geometry change.
    if ((d = find_dialog(dialog)) && ui().backend) ui().backend->dialog_changed(*d);
    return true;
}

Menu get_menu(Window dialog)
{
    Dialog* d = find_dialog(dialog);
    return d ? d->menu : Menu{};
}

void draw_menu_bar(Window dialog)
{
    if (find_dialog(dialog)) changed();
}

Menu sub_menu(Menu menu, int position)
{
    MenuNode* n = node(menu.id);
    if (!n || position < 0 || position >= static_cast<int>(n->items.size())) return {};
    // Separators count as positions. A plain item's popup field is 0, so asking for its popup
    // gives a null menu.
    return Menu{n->items[static_cast<std::size_t>(position)].popup};
}

int menu_item_count(Menu menu)
{
    MenuNode* n = node(menu.id);
    return n ? static_cast<int>(n->items.size()) : -1;
}

bool check_menu_item(Menu menu, int id, bool checked)
{
    MenuItem* item = find_item(menu.id, id);
    if (!item) return false;
    const bool was = item->checked;
    item->checked = checked;
    changed();
    return was;
}

bool is_menu_item_checked(Menu menu, int id)
{
    MenuItem* item = find_item(menu.id, id);
    return item && item->checked;
}

bool enable_menu_item(Menu menu, int id, bool enabled)
{
    MenuItem* item = find_item(menu.id, id);
    if (!item) return false;
    item->grayed = !enabled;
    changed();
    return true;
}

bool set_menu_item_text(Menu menu, int id, std::string_view text)
{
    MenuItem* item = find_item(menu.id, id);
    if (!item) return false;
    item->text = std::string(text);
    changed();
    return true;
}

bool append_menu(Menu menu, const MenuEntry& entry)
{
    if (!node(menu.id)) return false;
    MenuItem item{entry.text, entry.id, entry.checked, entry.grayed, entry.separator, 0, entry.shortcut};
    // The popup tree is built before the item is added, so the item goes in with its handle
    // already set.
    if (entry.is_popup()) item.popup = build(entry.popup, menu.id);
    ui().menus[menu.id].items.push_back(std::move(item));
    changed();
    return true;
}

bool delete_menu_item(Menu menu, int id)
{
    MenuNode* n = node(menu.id);
    if (!n) return false;
    // Removes the first match, depth first, and returns at once because erasing invalidates the
    // iterator. A popup entry is searched but not removed by its own identifier. The call that
    // erases also reports the change, so the outer calls only pass the result up.
    for (auto it = n->items.begin(); it != n->items.end(); ++it) {
        if (!it->separator && !it->popup && it->id == id) {
            n->items.erase(it);
            changed();
            return true;
        }
        if (it->popup && delete_menu_item(Menu{it->popup}, id)) return true;
    }
    return false;
}

std::vector<MenuEntry> menu_entries(Menu menu) { return entries_of(menu.id); }

bool append_system_menu(Window dialog, const MenuEntry& entry)
{
    Dialog* d = find_dialog(dialog);
    if (!d) return false;
    // Kept with the dialog and not in the menu map, so replacing or destroying its menu bar leaves
    // these entries alone.
    d->system_items.push_back(entry);
    changed();
    return true;
}

std::vector<MenuEntry> system_menu_entries(Window dialog)
{
    Dialog* d = find_dialog(dialog);
    if (!d) return {};
    std::vector<MenuEntry> out{MenuEntry::item("&Close", static_cast<int>(syscmd::close))};
    out.insert(out.end(), d->system_items.begin(), d->system_items.end());
    return out;
}

} // namespace platform
