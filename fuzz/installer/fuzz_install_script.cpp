// Runs arbitrary bytes as install.dat in the installer window on the
// headless platform, pressing Install at POP. Every path the script names
// is confined to a scratch folder made for the run, and HOME, the XDG
// folders, the settings file and the Windows folder point into it, so
// nothing is written outside it. The first byte picks how message boxes
// and the group dialog are answered. No input may crash, read out of
// bounds or keep the run from returning.

#include "installer/dialogs.h"
#include "installer/installer_window.h"
#include "installer/script_paths.h"

#include "platform/headless.h"
#include "platform/media.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/window.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Scratch {
    fs::path dir;
    fs::path root() const { return dir / "root"; }
    fs::path disk() const { return dir / "disk"; }
};

unsigned answer_pattern = 0;
unsigned boxes_asked = 0;

void press(platform::Window d, int id)
{
    platform::send_message(d, platform::event::Command{id, platform::notify::clicked});
}

// The scratch folder goes when the process ends.
struct RemoveAtExit {
    fs::path dir;
    ~RemoveAtExit()
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const Scratch& scratch()
{
    static const Scratch s = [] {
        std::string pattern = (fs::temp_directory_path() / "fuzz-install-XXXXXX").string();
        Scratch made{fs::path(::mkdtemp(pattern.data()))};
        const fs::path home = made.dir / "home";
        fs::create_directories(home / "runtime");
        fs::permissions(home / "runtime", fs::perms::owner_all);
        fs::create_directories(made.dir / "no-programs");
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
        ::setenv("VORLIN_INI", (home / "win.ini").c_str(), 1);
        ::setenv("VORLIN_WINDIR", (home / "windows").c_str(), 1);
        // No outside program is found (the MIME database tool among them).
        ::setenv("PATH", (made.dir / "no-programs").c_str(), 1);
        installer::confine_paths(made.root().string());

        auto& headless = platform::start_headless();
        headless.script_dialog(installer::main_dialog().name, [](platform::Window d) {
            press(d, installer::control::install);
        });
        headless.script_dialog(installer::group_dialog().name, [](platform::Window d) {
            press(d, answer_pattern & 1 ? platform::id::cancel : platform::id::ok);
        });
        headless.script_dialog("INPUT", [](platform::Window d) {
            press(d, answer_pattern & 2 ? platform::id::cancel : platform::id::ok);
        });
        platform::set_box_handler([](const platform::BoxRecord&) {
            static const platform::Answer answers[] = {platform::Answer::ok, platform::Answer::yes,
                                                       platform::Answer::no, platform::Answer::cancel};
            return answers[((answer_pattern >> 2) + boxes_asked++) & 3];
        });
        return made;
    }();
    static const RemoveAtExit cleanup{s.dir};
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Scratch& s = scratch();
    static platform::MediaRecorder media;   // nothing is played
    static platform::ShellOpenRecorder opened(false);
    answer_pattern = size > 0 ? data[0] : 0;
    boxes_asked = 0;

    // libFuzzer names its corpus relative to the folder it started in.
    const fs::path started_in = fs::current_path();
    std::error_code ec;
    fs::remove_all(s.root(), ec);
    fs::remove_all(s.disk(), ec);
    fs::create_directories(s.root() / s.disk().relative_path());
    fs::create_directories(s.disk());
    fs::current_path(s.disk());
    {
        std::ofstream out(s.disk() / "install.dat", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The script's own disk, inside the confinement, so relative names find files.
    fs::copy_file(s.disk() / "install.dat", s.root() / s.disk().relative_path() / "install.dat",
                  fs::copy_options::overwrite_existing, ec);

    {
        installer::InstallerWindow window(true);
        window.run();
    }
    fs::current_path(started_in);
    return 0;
}
