#include "player/temp_files.h"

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

} // namespace player
