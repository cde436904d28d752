/*
 * Builds the menu bar as a tree of entries, each leaf tied to a command id. The File and Create
 * popups come from functions of their own, which return a fresh vector at each call and so can be
 * had apart from the bar; cardmenu() puts them in as submenus and keeps the finished tree until
 * the program ends. Both uses share the same ids, so a command means the same wherever it is
 * picked. An ampersand marks the letter that picks an entry from the keyboard, and within one
 * popup no letter is marked twice.
 */
#include "resources/identifiers.h"
#include "resources/main_window.h"
#include "resources/menus.h"

namespace resources {

using platform::MenuEntry;

// Without Print the list has nine entries, with it ten. Exit comes last either way, so its index
// moves from 8 to 9 and code that looks for it should go by command id.
std::vector<MenuEntry> file_popup_entries(bool with_print)
{
    // Key names such as F5 and Ctrl+S are text given to the entry; this table binds no key, so a
    // change here has to be matched where keys are handled.
    std::vector<MenuEntry> file = {
        MenuEntry::sub("New card", {
            MenuEntry::item("&Playlist mode...", cmd::new_playlist),
            MenuEntry::item("&Vazere Zidirire...", cmd::new_visual),
        }),
        MenuEntry::sub("Browse...", {
            MenuEntry::item("&Samples", cmd::browse_samples),
            MenuEntry::item("&Local dir.", cmd::browse_local),
            MenuEntry::item("&Images", cmd::browse_images),
        }),
        MenuEntry::sub("Open", {
            MenuEntry::item("&Playlist (MRW)...", cmd::open_playlist),
            MenuEntry::item("Card with &Self-Player (E&XE)...", cmd::open_self_player),
            MenuEntry::item("&Card (V&LN)...", cmd::open_card),
        }),
        MenuEntry::item("Pe&rsonalize...", cmd::personalize),
        MenuEntry::item("Set working &directory", cmd::set_working_dir),
        MenuEntry::item("&Preview", cmd::preview, "F5"),
        MenuEntry::sub("Save/Build", {
            MenuEntry::item("&Playlist only (MRW)...", cmd::save_playlist, "Ctrl+S"),
            MenuEntry::item("Self-playing card (E&XE)...", cmd::build_self_playing),
            MenuEntry::item("&Card (V&LN)...", cmd::build_card),
            MenuEntry::item("Web card (&GIF)...", cmd::build_web_card),
        }),
        MenuEntry::line(),
    };
    // Added after the separator and before Exit, so Print joins the last group. Its letter is t
    // because Preview already has p.
    if (with_print) file.push_back(MenuEntry::item("Prin&t", cmd::print));
    file.push_back(MenuEntry::item("E&xit", cmd::exit));
    return file;
}

// Returned by value: a caller that adds or drops entries leaves the menu bar's own copy as it was.
std::vector<MenuEntry> create_popup_entries()
{
    return {
        MenuEntry::item("&BMP image", cmd::create_bmp),
        MenuEntry::item("&GIF image", cmd::create_gif),
        MenuEntry::item("&Sound WAV", cmd::create_wav),
    };
}

const platform::MenuTemplate& cardmenu()
{
    // The two popup functions run once for the bar, on the first call.
    static const platform::MenuTemplate tmpl = [] {
        platform::MenuTemplate t;
        t.name = "CARDMENU";
        // The bar takes the File popup without Print, so only Exit follows its separator. Further
        // down, the marked letter is not the first one where that is taken: Cut uses t beside
        // Copy's c, and exit/stop uses x beside the e of Comment.
        t.entries = {
            MenuEntry::sub("File", file_popup_entries(false)),
            MenuEntry::sub("Add", {
                MenuEntry::item("&GIF image...", cmd::add_gif),
                MenuEntry::item("Windows &BMP...", cmd::add_bmp),
                MenuEntry::item("&Colors from...", cmd::add_colors),
                MenuEntry::item("&Sound WAV...", cmd::add_sound),
                MenuEntry::item("&MIDi music...", cmd::add_midi),
                MenuEntry::item("&Other file...", cmd::add_other),
                MenuEntry::item("Message &text...", cmd::add_text),
                MenuEntry::item("Comm&ent/oth...", cmd::add_comment),
                MenuEntry::sub("Delay", {
                    MenuEntry::item("&.5 second", cmd::delay_half),
                    MenuEntry::item("&1 second", cmd::delay_1),
                    MenuEntry::item("&2 seconds", cmd::delay_2),
                    MenuEntry::item("&4 seconds", cmd::delay_4),
                    MenuEntry::item("&8 seconds", cmd::delay_8),
                    MenuEntry::item("&specify...", cmd::delay_specify),
                }),
                MenuEntry::item("&Wait input", cmd::add_wait),
                MenuEntry::item("&Loop to...", cmd::add_loop),
                MenuEntry::item("e&xit/stop", cmd::add_exit),
            }),
            MenuEntry::sub("Edit", {
                MenuEntry::item("&Undo", cmd::undo, "Ctrl+Z"),
                MenuEntry::item("&Redo", cmd::redo, "Ctrl+Shift+Z"),
                MenuEntry::line(),
                MenuEntry::item("Cu&t", cmd::cut, "Ctrl+X"),
                MenuEntry::item("&Copy", cmd::copy, "Ctrl+C"),
                MenuEntry::item("&Paste", cmd::paste, "Ctrl+V"),
                MenuEntry::item("&Delete", cmd::delete_line, "Del"),
                MenuEntry::item("Vie&w file", cmd::view_file),
                MenuEntry::item("Ru&n file", cmd::run_file),
                MenuEntry::item("Edit &entry", cmd::edit_entry),
                MenuEntry::item("Edit playlist as te&xt", cmd::edit_as_text),
                MenuEntry::item("Edit as &visual", cmd::edit_as_visual),
            }),
            MenuEntry::sub("Create", create_popup_entries()),
            MenuEntry::sub("Info", {
                MenuEntry::item("&Last MIDI status...", cmd::midi_status),
            }),
            MenuEntry::sub("Help", {
                MenuEntry::item("&User's Guide...", cmd::users_guide),
                MenuEntry::item("&Introduction...", cmd::introduction),
                MenuEntry::item("Show &Thumbnails", cmd::show_thumbnails),
            }),
        };
        return t;
    }();
    return tmpl;
}

} // namespace resources
