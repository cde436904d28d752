#include "shell/headless_run.h"

#include "shell/startup.h"

namespace shell {

int run_headless_window(const std::string& file, const platform::Headless::DialogScript& script)
{
    auto& headless = platform::start_headless();
    headless.script_dialog("CARDDLG", script);
    return program_entry(file);
}

} // namespace shell
