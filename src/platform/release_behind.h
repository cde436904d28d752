#pragma once
// Letting go of a replaced file away from the thread that replaced it.
//
// When a file is renamed over an old one, the old one's blocks are freed
// as its last reference goes; if the file system is still writing it out
// (a file written moments before, say the card of the previous build),
// that waits for the disk. Holding a reference across the rename and
// dropping it here keeps that wait off the caller.

namespace platform {

// Closes `fd` on the program's release thread; returns at once.
void close_behind(int fd);

// Waits until every descriptor handed to close_behind is closed (for
// measurements that must not overlap that work).
void wait_for_closes_behind();

} // namespace platform
