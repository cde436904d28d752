#include "composer/file_dialog.h"

#include "composer/composer_state.h"


#include "platform/file_dialog.h"
#include "platform/paths.h"

namespace composer {

std::optional<std::string> file_dialog(ComposerState& s, std::string_view pattern, std::string_view start_dir)
{
    const bool busy = s.list_busy;
    s.list_busy = true;
    std::optional<std::string> chosen = platform::file_dialog(pattern, start_dir);
    s.list_busy = busy;
    const std::string& working_dir = s.mode.working_dir;
    if (!working_dir.empty()) platform::change_dir(working_dir);
    return chosen;
}

} // namespace composer
