// vlpak: the stub of every self-playing card. "-d" (any letter case, as the
// whole command line) deletes the player a launch unpacked; anything else
// unpacks the player this file carries and starts it on this file.

#include "stub/self_player.h"

#include "platform/paths.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (stub::is_delete_mode(args)) return stub::delete_player();
    return stub::launch_player(platform::program_path());
}
