/*
 * Runs the installer by replacing the user with callbacks. run_unattended starts the headless
 * platform, registers a box handler and a script for each of three dialogs, then builds and runs
 * the window. Boxes go through unattended_answer, while the dialog scripts send button clicks as
 * command messages.
 */
#include "installer/unattended.h"

#include "installer/dialogs.h"
#include "installer/installer_window.h"
#include "installer/interpreter.h"

#include "platform/console.h"
#include "platform/headless.h"
#include "platform/window.h"

namespace installer {

namespace {

void press(platform::Window dialog, int id)
{
    platform::send_message(dialog, platform::event::Command{id, platform::notify::clicked});
}

} // namespace

platform::Answer unattended_answer(const platform::BoxRecord& box)
{
    using platform::Answer;
    // The whole text is compared before the style is looked at, so this question gets no even when
    // its default button is yes.
    if (box.text == newer_file_question) return Answer::no;
    // The default button: the first of the set, or the second or third
    // when the style names it (0x100, 0x200).
    const unsigned which = (box.style >> 8) & 0x3u;
    // Style bits 0x200 make which 2, so yes_no_cancel gives cancel. A number past the last button
    // falls to that button: yes_no with 2 gives no.
    switch (box.style & platform::box::buttons_mask) {
    case platform::box::ok_cancel: return which == 0 ? Answer::ok : Answer::cancel;
    case platform::box::abort_retry_ignore: return which == 0 ? Answer::abort : which == 1 ? Answer::retry : Answer::ignore;
    case platform::box::yes_no_cancel: return which == 0 ? Answer::yes : which == 1 ? Answer::no : Answer::cancel;
    case platform::box::yes_no: return which == 0 ? Answer::yes : Answer::no;
    case platform::box::retry_cancel: return which == 0 ? Answer::retry : Answer::cancel;
    default: return Answer::ok;
    }
}

int run_unattended()
{
    auto& headless = platform::start_headless();
    platform::set_box_handler([](const platform::BoxRecord& box) {
        platform::write_stderr(box.caption + ": " + box.text + "\n");
        return unattended_answer(box);
    });
    headless.script_dialog(main_dialog().name, [](platform::Window d) { press(d, control::install); });
    headless.script_dialog(group_dialog().name, [](platform::Window d) { press(d, platform::id::ok); });
    headless.script_dialog("INPUT", [](platform::Window d) { press(d, platform::id::ok); });
    InstallerWindow window(true);
    window.echo_status(true);
    const int code = window.run();
    // Only code 1 adds the interpreter's failure text; every code is returned unchanged.
    if (code == 1)
        platform::write_stderr("install: the install did not complete: " + window.interpreter().failure() + "\n");
    return code;
}

} // namespace installer
