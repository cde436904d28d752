#include "shell/headless_run.h"

#include "shell/startup.h"

#include <utility>

namespace shell {

namespace {

platform::Headless::DialogScript& current_script()
{
    static platform::Headless::DialogScript script;
    return script;
}

} // namespace

int run_headless_window(const std::string& file, const platform::Headless::DialogScript& script)
{
    auto& headless = platform::start_headless();
    // The platform keeps the last script of a name for every later dialog
    // of that name, so one lasting script hands each run to its own.
    static const bool registered = [&headless] {
        headless.script_dialog("CARDDLG", [](platform::Window dialog) {
            if (current_script()) current_script()(dialog);
        });
        return true;
    }();
    (void)registered;
    current_script() = script;
    const int result = program_entry(file);
    current_script() = nullptr;
    return result;
}

} // namespace shell
