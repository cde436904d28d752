/*
 * Turns one media command's reply into a flag; the emptiness test must precede reading the first
 * letter.
 */
#include "shell/midi_probe.h"

#include "platform/media.h"

namespace shell {

bool reply_says_unavailable(std::string_view reply)
{
    return !reply.empty() && (reply.front() == 'F' || reply.front() == 'f');
}

bool probe_midi_unavailable()
{
    return reply_says_unavailable(platform::media_command("capability sequencer can play", 19).text);
}

} // namespace shell
