// The player-only build: plays the card named on its command line (as the
// self-player stub starts it: the card program's full path), or the card
// carried in its own file, and ends when the window closes. It has no
// composer, no frame editor, no card compiler and no file dialogs.
//
// With VORLIN_PLAYER_FRAMES set to a folder it plays headless on the
// virtual clock and writes the stage's pictures there, as
// `vorlin --render CARD --frames DIR` does (a self-playing card can so be
// looked at on a machine without a display).

#include "shell/main_window.h"
#include "shell/render_command.h"
#include "shell/startup.h"


#include "platform/console.h"
#include "platform/headless.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/qt_platform.h"
#include "platform/run_dir.h"

#include <string>
#include <vector>

namespace {

constexpr std::string_view frames_variable = "VORLIN_PLAYER_FRAMES";

int play(int& argc, char** argv, const std::string& file)
{
    if (const auto frames = platform::environment(frames_variable)) {
        platform::start_headless();
        platform::set_box_handler(platform::print_box_to_stderr);
        return shell::render_command({file.empty() ? platform::program_path() : file, "--frames", *frames});
    }
    if (!platform::start_qt(argc, argv)) {
        platform::write_stderr("vorlin: no display to open the window on (set DISPLAY or WAYLAND_DISPLAY);\n"
                               "        VORLIN_PLAYER_FRAMES=DIR plays the card without one, a picture per change in DIR.\n");
        return 1;
    }
    const int result = shell::program_entry(file);
    platform::stop_qt();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string file;
    for (const auto& a : args) file += (file.empty() ? "" : " ") + a;

    shell::window_state().player_only = true;
    // The stub starts the player under the card program's name: the
    // process list shows that name, not the unpacked file's.
    if (argc > 0) {
        const std::string self = argv[0];
        platform::set_process_name(self.substr(self.rfind('/') + 1));
    }
    // Unpacked by the stub: the folder stays held while this program runs,
    // so a later launch does not take it for one a crashed player left.
    const auto unpacked = platform::environment(platform::unpacked_player_variable);
    if (unpacked) platform::hold_run_dir(*unpacked);
    const int result = play(argc, argv, file);
    shell::remove_player_files();

    // Started by the stub of a self-playing card (it names the folder it
    // unpacked this program to): the card program, run again with "-d",
    // deletes this program's file. Without the stub there is nothing to
    // delete, and a file given to play is never run.
    if (!file.empty() && unpacked)
        platform::start_program(file, {"-d"});
    return result;
}
