#pragma once
// The headless platform: dialogs, controls, menus and timers kept in
// memory, time on a virtual clock, and input, dialogs and message boxes
// answered from a script. It is what tests and the batch commands run on.
//
// Time only moves when run_for / run_until_idle move it. Running time
// forward fires due timers in time order (two due at the same moment in the
// order they were armed), each after the clock is set to its due time, and
// delivers waiting paints after every message. A modal dialog_box without a
// script (or whose script left it open) runs its timers and closes itself
// when nothing is left to happen (no timer armed) or after an hour of
// virtual time: it is sent syscmd::close, and when it still stays, command
// id::cancel; if even that leaves it open it is ended with -1.
// Message boxes go to the box handler: print_box_to_stderr unless a
// BoxRecorder (platform/message_box.h) is installed.

#include "platform/geometry.h"
#include "platform/messages.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Headless {
public:
    // What a scripted dialog does once it has been initialised: it may set
    // texts, select items and send commands, and should end the dialog.
    using DialogScript = std::function<void(Window dialog)>;

    // The virtual clock: milliseconds since the platform started; and
    // setting the time of day it reads now (hundredths since midnight; it
    // reads 0 at the start unless set).
    std::uint64_t now() const;
    void set_time_of_day(std::uint32_t hundredths);

    // Runs virtual time forward by `milliseconds`, firing timers on the way.
    void run_for(std::uint64_t milliseconds);
    // Runs until no timer is armed or `limit` milliseconds have passed;
    // returns the milliseconds run.
    std::uint64_t run_until_idle(std::uint64_t limit = 600000);
    // Delivers waiting paints now.
    void deliver_paints();

    // The next dialog_box of the template `name` runs `script` instead of
    // waiting for the user (scripts for one name are used in order; the
    // last one stays for later dialogs of that name).
    void script_dialog(std::string_view name, DialogScript script);
    // Drops every script of the template `name` (a test's scripts are not
    // left for the next test).
    void clear_dialog_scripts(std::string_view name);
    // The dialogs dialog_box was asked for, by template name, in order.
    const std::vector<std::string>& dialogs_asked() const;

    // Input, delivered at once to the dialog (or to the window that has the
    // capture): mouse points in client pixels of `dialog`.
    void mouse_down(Window dialog, Point p, unsigned flags = mouse_flag::left);
    void mouse_move(Window dialog, Point p, unsigned flags = 0);
    void mouse_up(Window dialog, Point p, unsigned flags = 0);
    void click(Window dialog, Point p);
    void key(Window dialog, unsigned key_code);          // key_down + key_up
    void type(Window dialog, std::string_view text);     // character messages
    // Chooses a menu item as the user would (event::Command with its
    // identifier); false when the dialog's menu bar has no such item
    // enabled. Likewise for the system menu (event::SysCommand).
    bool choose_menu(Window dialog, int id);
    // Presses a menu item's shortcut ("Ctrl+Z", "Del"): the enabled item
    // of the dialog's menu bar that carries it is chosen; false when none.
    bool press_shortcut(Window dialog, std::string_view shortcut);
    bool choose_system_menu(Window dialog, unsigned id);
    // Selects a list item as the user would: the selection changes and, for
    // style::notify, the dialog is told (notify::selection_change), then
    // for `double_click` notify::double_click too. False for a disabled
    // list or an index it does not hold.
    bool pick_list_item(Window list, int index, bool double_click = false);
    // Types into an edit field as the user would (notify::edit_change);
    // false when it is disabled or read-only.
    bool enter_text(Window edit, std::string_view text);
    // Presses an enabled button (event::Command, notify::clicked).
    bool press_button(Window button);
    // The Qt platform turns its widgets' input into the same messages by
    // the same code, so what a script does here a user does there.

    // The size of the virtual screen (default 1024 x 768).
    void set_screen_size(Size s);
};

// Starts the headless platform for the rest of the process (or returns
// the one already started). Installs the virtual clock and the SDL audio
// interpreter on SDL's silent driver, and a shell open that opens nothing
// (platform/process.h); the first time only.
Headless& start_headless();
// The headless platform, when it is the active one; otherwise null.
Headless* headless();

} // namespace platform
