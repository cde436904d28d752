/*
 * Describes the menu bar used while a card is edited frame by frame, as a tree of popups and items
 * that each carry a command number. The File and Create popups come from builders shared with the
 * other menu, so a change to those belongs there. Choosing an item only yields its number; the
 * work is done by whatever handles that command. Numbers such as cmd::paste, cmd::cut and
 * cmd::add_sound are not special to this menu, so giving one a new meaning affects its other uses
 * too.
 */
#include "resources/identifiers.h"
#include "resources/main_window.h"
#include "resources/menus.h"

namespace resources {

using platform::MenuEntry;

const platform::MenuTemplate& vmenu()
{
    // Built on the first call and constant afterwards. Text that changes while the program runs,
    // such as the frame number, therefore has to be changed in the menu made from this template,
    // not here.
    static const platform::MenuTemplate tmpl = [] {
        platform::MenuTemplate t;
        t.name = "VMENU";
        // An ampersand marks the letter that picks an entry from the keyboard, and it needs to be
        // unique only among its neighbours: "&frame" can stand under both Remove and Add. Within
        // Options, "title &bar" takes b, which leaves t to "pose &time". The entries between Edit
        // and Help are plain items on the bar itself, so a click gives their command at once
        // without opening a popup. The frame number starts as "1" and the hold time as empty text.
        t.entries = {
            MenuEntry::sub("File", file_popup_entries(true)),
            MenuEntry::sub("Edit", {
                MenuEntry::sub("Remove", {
                    MenuEntry::item("&item", cmd::remove_item),
                    MenuEntry::item("&movement", cmd::remove_movement),
                    MenuEntry::item("&pose", cmd::remove_pose),
                    MenuEntry::item("&frame", cmd::remove_frame),
                }),
                MenuEntry::sub("Add", {
                    MenuEntry::item("&frame...", cmd::add_frame),
                    MenuEntry::item("&object/actor", cmd::add_object),
                    MenuEntry::item("&Sound WAV...", cmd::add_sound),
                    MenuEntry::item("&MIDi music...", cmd::add_midi),
                }),
                MenuEntry::item("&Paste", cmd::paste),
                MenuEntry::sub("Text", {
                    MenuEntry::item("&Add", cmd::text_add),
                    MenuEntry::item("Cu&t", cmd::cut),
                    MenuEntry::item("&Copy", cmd::copy),
                }),
                MenuEntry::sub("Pose", {
                    MenuEntry::item("&next", cmd::pose_next),
                    MenuEntry::item("next &group", cmd::pose_next_group),
                }),
                MenuEntry::sub("Options", {
                    MenuEntry::item("on clic&k goto...", cmd::on_click_goto),
                    MenuEntry::item("&clear all prev.", cmd::clear_all_previous),
                    MenuEntry::item("e&xit after frm.", cmd::exit_after_frame),
                    MenuEntry::item("&auto print frm.", cmd::auto_print_frame),
                    MenuEntry::item("title &bar...", cmd::title_bar),
                    MenuEntry::item("pose &time...", cmd::pose_time),
                    MenuEntry::item("&grabbable obj", cmd::grabbable),
                    MenuEntry::item("&simultaneous motion", cmd::simultaneous),
                    MenuEntry::item("apply &perspective", cmd::perspective),
                }),
                MenuEntry::sub("Draw", {
                    MenuEntry::item("pick &tool", cmd::pick_tool),
                    MenuEntry::item("show dra&wing", cmd::show_drawing),
                    MenuEntry::item("draw in &place", cmd::draw_in_place),
                    MenuEntry::item("&load tools", cmd::load_tools),
                    MenuEntry::item("tool &color", cmd::tool_colour),
                }),
                MenuEntry::item("Pace frames...", cmd::pace_frames),
                MenuEntry::sub("Create", create_popup_entries()),
                MenuEntry::item("&Duplicate frame", cmd::duplicate_frame),
                MenuEntry::item("Edit playlist as text", cmd::edit_as_text),
                MenuEntry::item("Edit as &list", cmd::edit_as_list),
            }),
            // Counters on the bar: the frame number and its hold time,
            // rewritten by the frame walk.
            MenuEntry::item("&<<", cmd::previous_frame),
            MenuEntry::item("1", cmd::frame_number),
            MenuEntry::item(">&>", cmd::next_frame),
            MenuEntry::item("", cmd::hold_time),
            MenuEntry::sub("Help", {
                MenuEntry::item("&User's Guide...", cmd::users_guide),
                MenuEntry::item("&Introduction...", cmd::introduction),
                MenuEntry::item("Play &sounds", cmd::play_sounds),
            }),
        };
        return t;
    }();
    return tmpl;
}

} // namespace resources
