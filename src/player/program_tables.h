#pragma once
// Every program-wide table of the player and the levels below it, back to
// its start state in one call: start-up, the full player reset and every
// test fixture go through here, so no table is forgotten.

namespace player {

// Clears the threads, the event queue, the click regions and back stack,
// the variables, the file and image tables, the text slots, the actors and
// the codecs' shared tables. Throws std::bad_alloc only when a table cannot
// get its memory.
void reset_program_tables();

} // namespace player
