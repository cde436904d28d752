/*
 * Points a card's file table at a private directory made on demand, and separately lists the full
 * paths of noted files, so that clean-up deletes only those.
 */
#include "player/temp_files.h"

#include "platform/file.h"
#include "platform/paths.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace player {

const std::string& TempFiles::use(cardfile::FileTable& files)
{
    if (!dir_.is_made()) dir_ = platform::PrivateDir::make("vorlin-");
    if (dir_.is_made()) files.set_directory(dir_.path());
    return dir_.path();
}

void TempFiles::remove(cardfile::FileTable& files)
{
    dir_.remove();
    files.set_directory("");
}

namespace {

// Full paths, so a later change of the current directory names the same files.
std::string full_path(std::string_view path)
{
    const std::string p(path);
    if (!p.empty() && p.front() == '/') return p;
    return platform::join_path(platform::current_dir(), p);
}

} // namespace

void TempFiles::note_created_file(std::string_view path)
{
    auto& files = created_;
    const std::string full = full_path(path);
    // A path noted twice is kept once, so a single erase forgets it.
    if (std::find(files.begin(), files.end(), full) == files.end()) files.push_back(full);
}

bool TempFiles::delete_created_file(std::string_view path)
{
    auto& files = created_;
    const auto it = std::find(files.begin(), files.end(), full_path(path));
    if (it == files.end()) return false;
    // Copied out first, because erase invalidates the iterator.
    const std::string full = *it;
    files.erase(it);
    // The path is already forgotten here, whatever the deletion returns.
    return platform::delete_file(full);
}

void TempFiles::delete_created_files()
{
    // The exchange empties the list before the first deletion, so a second call finds nothing
    // left.
    for (const std::string& f : std::exchange(created_, {})) platform::delete_file(f);
}

} // namespace player
