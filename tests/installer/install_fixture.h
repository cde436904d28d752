#pragma once
// Runs install scripts on the headless platform in a scratch folder of
// their own: HOME, the XDG folders, the settings file and the Windows
// folder all point into it, and the current directory is its "disk".
// The main window, the group dialog and the input dialog are answered by
// the test's own functions; every message box is recorded.

#include "installer/dialogs.h"
#include "installer/installer_window.h"

#include "platform/headless.h"
#include "platform/message_box.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace installer_test {

namespace fs = std::filesystem;

using DialogAction = std::function<void(platform::Window)>;

inline void press(platform::Window dialog, int id)
{
    platform::send_message(dialog, platform::event::Command{id, platform::notify::clicked});
}

inline std::string read_text(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void write_text(const fs::path& p, std::string_view text)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        root_ = fs::path(INSTALLER_SCRATCH) / name;
        fs::remove_all(root_);
        fs::create_directories(disk());
        fs::create_directories(home());
        ::setenv("HOME", home().c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home() / ".local/share").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home() / ".config").c_str(), 1);
        ::setenv("VORLIN_INI", (home() / ".config/vorlin/win.ini").c_str(), 1);
        ::setenv("VORLIN_WINDIR", (home() / ".local/share/vorlin").c_str(), 1);
        // The system's own type database and applications, made here: text
        // files open with an editor, and *.mrw is the raw image type a
        // camera maker uses, which nothing here opens.
        ::setenv("XDG_DATA_DIRS", system_data().c_str(), 1);
        write_text(system_data() / "mime/globs2", "50:text/plain:*.txt\n50:image/x-minolta-mrw:*.mrw\n");
        write_text(system_data() / "applications/editor.desktop",
                   "[Desktop Entry]\nType=Application\nName=Editor\nExec=editor %f\nMimeType=text/plain;\n");
        fs::current_path(disk());

        auto& headless = platform::start_headless();
        // One lasting script per dialog, handing each run to the test's action.
        static const bool registered = [&headless] {
            headless.script_dialog(installer::main_dialog().name, [](platform::Window d) { act(at_pop(), d); });
            headless.script_dialog(installer::group_dialog().name, [](platform::Window d) { act(at_group(), d); });
            headless.script_dialog("INPUT", [](platform::Window d) { act(at_input(), d); });
            return true;
        }();
        (void)registered;
        at_pop() = [](platform::Window d) { press(d, installer::control::install); };
        at_group() = [](platform::Window d) { press(d, platform::id::ok); };
        at_input() = [](platform::Window d) { press(d, platform::id::ok); };
        boxes_ = std::make_unique<platform::BoxRecorder>();
    }

    void TearDown() override
    {
        boxes_.reset();
        fs::current_path(INSTALLER_SCRATCH);
    }

    fs::path disk() const { return root_ / "disk"; }
    fs::path home() const { return root_ / "home"; }
    fs::path system_data() const { return root_ / "system"; }
    fs::path data_home() const { return home() / ".local/share"; }
    fs::path config_home() const { return home() / ".config"; }

    // Runs `script` as install.dat of the disk; the quit code.
    int run(std::string_view script, bool unattended = false)
    {
        write_text(disk() / "install.dat", script);
        window_ = std::make_unique<installer::InstallerWindow>(unattended);
        return window_->run();
    }

    static void act(DialogAction& action, platform::Window d)
    {
        if (action) action(d);
    }
    static DialogAction& at_pop()
    {
        static DialogAction a;
        return a;
    }
    static DialogAction& at_group()
    {
        static DialogAction a;
        return a;
    }
    static DialogAction& at_input()
    {
        static DialogAction a;
        return a;
    }

    std::string var(std::string_view name) const { return window_->interpreter().variables().get_var(name); }
    std::vector<std::string> box_lines() const { return boxes_->lines(); }

    fs::path root_;
    std::unique_ptr<platform::BoxRecorder> boxes_;
    std::unique_ptr<installer::InstallerWindow> window_;
};

} // namespace installer_test
