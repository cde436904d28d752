#include "player/temp_files.h"

#include "cardfile/file_table.h"

namespace player {

const std::string& TempFiles::use()
{
    if (!dir_.is_made()) dir_ = platform::PrivateDir::make("vorlin-");
    if (dir_.is_made()) cardfile::set_temp_directory(dir_.path());
    return dir_.path();
}

void TempFiles::remove()
{
    dir_.remove();
    cardfile::set_temp_directory("");
}

} // namespace player
