#pragma once
// Every program-wide table of the player and the levels below it, back to
// its start state in one call: start-up, the full player reset and every
// test go through here, so no table is forgotten.
//
// Not tables, and left alone: player::program() (what start-up and the mode
// switches set: the card being played, the working directory, the window's
// modes) and player::window_calls() (handed in once at start-up).

namespace player {

// Clears the interpreter's state (its card file closed; the directory its
// files are unpacked into is kept), the threads, the event queue, the click
// regions and back stack, the variables, the file and image tables, the text
// slots, the actors and the codecs' shared tables with the decoder's short
// strings. Throws std::bad_alloc
// only when a table cannot get its memory.
void reset_program_tables();

} // namespace player
