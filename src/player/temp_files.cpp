#include "player/temp_files.h"

#include "player/player_state.h"
#include "platform/private_dir.h"

namespace player {

namespace {

platform::PrivateDir& run_dir()
{
    static platform::PrivateDir dir;
    return dir;
}

} // namespace

const std::string& use_private_temp_directory()
{
    auto& dir = run_dir();
    if (!dir.is_made()) dir = platform::PrivateDir::make("vorlin-");
    if (dir.is_made()) player_state().files.set_directory(dir.path());
    return dir.path();
}

void delete_temp_files() { run_dir().delete_files(); }

void remove_temp_directory()
{
    run_dir().remove();
    player_state().files.set_directory("");
}

} // namespace player
