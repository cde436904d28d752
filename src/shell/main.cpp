// vorlin [FILE]: plays FILE, or the card carried in the program's own file,
// or opens the composer. Options starting with "--" run a batch command
// without a window.

#include "shell/headless_run.h"
#include "shell/render_command.h"
#include "shell/storyboard_command.h"
#include "shell/startup.h"

#include "cardfile/batch_commands.h"
#include "player/decode_command.h"
#include "player/temp_files.h"
#include "shell/main_window.h"
#include "resources/identifiers.h"

#include "platform/console.h"
#include "platform/headless.h"
#include "platform/message_box.h"
#include "platform/paint.h"
#include "platform/png.h"
#include "platform/qt_platform.h"
#include "platform/window.h"

#include <string>
#include <vector>

namespace {

// Goes to standard output for --help, but to standard error with result 2 when the arguments are
// wrong.
constexpr const char* usage =
    "usage: vorlin [FILE]\n"
    "       vorlin --version | --help\n"
    "       vorlin --build PLAYLIST [--output FILE] [--preview | --self-playing]\n"
    "       vorlin --info CARD\n"
    "       vorlin --extract CARD DIR\n"
    "       vorlin --decode IMAGE DIR\n"
    "       vorlin --snapshot PNG [FILE]\n"
    "       vorlin --render CARD --frames DIR [--until SECONDS] [--click X,Y@SECONDS ...]\n"
    "                     [--drag X1,Y1-X2,Y2@SECONDS ...] [--audio FILE.wav]\n"
    "                     [--max-until SECONDS] [--max-frames N]\n"
    "              --until is 120 unless given and at most 600 (--max-until raises the bound,\n"
    "              to 86400); play stops after 20000 pictures (--max-frames raises the cap)\n"
    "       vorlin --storyboard PLAYLIST --frames DIR\n";

// Opens the main window on the headless platform as `vorlin FILE` would,
// lets its start-up timers run, writes the whole window (frame, caption,
// menu bar and client area) as a PNG and closes it again.
int snapshot_command(const std::vector<std::string>& args)
{
    // One argument is the PNG alone, which leaves the file name empty; two are the PNG and the
    // file to open.
    if (args.empty() || args.size() > 2) {
        platform::write_stderr(usage);
        return 2;
    }
    const std::string png = args[0];
    const std::string file = args.size() == 2 ? args[1] : std::string();
    auto& headless = platform::start_headless();
    // Stays false when the window's script never runs, which tells a window that did not open from
    // a picture that could not be written.
    bool shown = false;
    platform::WriteResult written;
    shell::run_headless_window(file, [&](platform::Window dialog) {
        // The order matters: the start-up timers begin play or look for the thumbnail, the paints
        // they cause are delivered next, and only then is the window captured.
        headless.run_for(1000);
        headless.deliver_paints();
        shown = true;
        written = platform::write_png(platform::capture_window(dialog), png);
        // The script has to close the window itself, as nobody else is there to do it and the run
        // returns only once the dialog has ended.
        headless.choose_system_menu(dialog, platform::syscmd::close);
    });
    if (!shown) {
        platform::write_stderr("vorlin: the window did not open; " + png + " was not written\n");
        return 1;
    }
    if (!written) {
        platform::write_stderr("vorlin: cannot write " + png + ": " + written.reason + "\n");
        return 1;
    }
    platform::write_stdout(png + "\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "--info" passes, while "-info" or "A--B" is taken as a file name. Only the first argument is
    // tested.
    if (!args.empty() && args[0].rfind("--", 0) == 0) {
        const std::string option = args[0];
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        platform::start_headless();
        // Message boxes go to standard error, since a batch command has no window to show them in.
        platform::set_box_handler(platform::print_box_to_stderr);
        if (option == "--decode") return player::decode_command(rest);
        if (option == "--build") return cardfile::build_command(rest);
        if (option == "--info") return cardfile::info_command(rest);
        if (option == "--extract") return cardfile::extract_command(rest);
        if (option == "--snapshot") return snapshot_command(rest);
        if (option == "--storyboard") return shell::storyboard_command(rest);
        if (option == "--render") {
            // The result is held so that the player's files are removed before returning, whether
            // or not the rendering succeeded.
            const int result = shell::render_command(rest);
            shell::remove_player_files();
            return result;
        }
        if (option == "--version") {
            platform::write_stdout("vorlin " VORLIN_VERSION "\n");
            return 0;
        }
        if (option == "--help") {
            platform::write_stdout(usage);
            return 0;
        }
        platform::write_stderr("vorlin: unknown option " + option + "\n");
        platform::write_stderr(usage);
        return 2;
    }

    if (!platform::start_qt(argc, argv)) {
        platform::write_stderr("vorlin: no display to open the window on (set DISPLAY or WAYLAND_DISPLAY);\n"
                               "       `vorlin --snapshot PNG [FILE]` shows the window headless as a picture.\n");
        return 1;
    }
    platform::use_qt_file_dialog();
    // The rest of the command line is the file, as one name: a name with
    // blanks given without quotes still arrives whole.
    std::string file;
    // The arguments "MY" and "CARD.VLN" become "MY CARD.VLN"; the first gets no blank before it,
    // and no arguments leave the name empty.
    for (const auto& a : args) file += (file.empty() ? "" : " ") + a;
    // The result is kept until the player's files are removed and Qt is stopped, both of which
    // must wait for the window to be done.
    const int result = shell::program_entry(file);
    shell::remove_player_files();
    platform::stop_qt();
    return result;
}
