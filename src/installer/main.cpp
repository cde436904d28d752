// install [--unattended]: runs "install.dat" of the current directory in
// the installer's window, or with nobody at it.

#include "installer/installer_window.h"
#include "installer/unattended.h"

#include "platform/console.h"
#include "platform/qt_platform.h"

#include <string>

int main(int argc, char** argv)
{
    const std::string option = argc > 1 ? argv[1] : "";
    // The option must stand alone; with further arguments it falls through to the usage text and
    // exit code 2.
    if (option == "--unattended" && argc == 2) return installer::run_unattended();
    if (!option.empty() || argc > 2) {
        platform::write_stderr("usage: install [--unattended]\n"
                               "  runs install.dat of the current directory; --unattended without a window\n");
        return 2;
    }
    if (!platform::start_qt(argc, argv)) {
        platform::write_stderr("install: no display to open the window on (set DISPLAY or WAYLAND_DISPLAY);\n"
                               "         `install --unattended` runs the script without a window.\n");
        return 1;
    }
    // Declared outside the block because the window must be destroyed before stop_qt shuts Qt
    // down, while its quit code is still needed afterwards as the exit code.
    int result = 0;
    {
        installer::InstallerWindow window;
        result = window.run();
    }
    platform::stop_qt();
    return result;
}
