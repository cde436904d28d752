#pragma once
// Asking the media-control layer once, at start, whether MIDI music can
// play here.

#include <string_view>

namespace shell {

// The reply of "capability sequencer can play" means "cannot" when its
// first letter is an F in either case ("false", "False", "FALSE"); any
// other reply, an empty one included, leaves MIDI available.
bool reply_says_unavailable(std::string_view reply);

// Sends the question (the reply cut to 19 characters, as a 20-byte buffer
// holds) and returns whether MIDI is unavailable. Never stops start-up.
bool probe_midi_unavailable();

} // namespace shell
