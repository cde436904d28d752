// Prints the reply to one media command: the sequencer probe runs in a
// process of its own for each environment the test tries, as at start-up.
#include "platform/audio.h"
#include "platform/media.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    platform::install_sdl_media();
    const platform::MediaReply r = platform::media_command(argc > 1 ? argv[1] : "capability sequencer can play", 20);
    std::fprintf(stdout, "%u [%s]\n", r.error, r.text.c_str());
    return 0;
}
