#include "player/temp_files.h"

#include "player/player_state.h"
#include "player/program_state.h"

#include "platform/file.h"
#include "platform/paths.h"
#include "platform/private_dir.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace player {

namespace {

platform::PrivateDir& run_dir()
{
    static platform::PrivateDir dir;
    return dir;
}

std::vector<std::string>& created_files() { return program().created_files; }

// Full paths, so a later change of the current directory names the same files.
std::string full_path(std::string_view path)
{
    const std::string p(path);
    if (!p.empty() && p.front() == '/') return p;
    return platform::join_path(platform::current_dir(), p);
}

} // namespace

void note_created_file(std::string_view path)
{
    auto& files = created_files();
    const std::string full = full_path(path);
    if (std::find(files.begin(), files.end(), full) == files.end()) files.push_back(full);
}

bool delete_created_file(std::string_view path)
{
    auto& files = created_files();
    const auto it = std::find(files.begin(), files.end(), full_path(path));
    if (it == files.end()) return false;
    const std::string full = *it;
    files.erase(it);
    return platform::delete_file(full);
}

void delete_created_files()
{
    for (const std::string& f : std::exchange(created_files(), {})) platform::delete_file(f);
}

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
