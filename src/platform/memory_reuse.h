#pragma once
// How the program's memory allocator treats the large, short-lived blocks
// of pictures and window surfaces.

namespace platform {

// Blocks of pictures and surfaces (up to 16 MB) come from the heap, and up to
// 32 MB that is freed stays there for the next ones instead of going back to
// the system: a block taken again is then not faulted in page by page anew.
// For the whole process; start_headless and start_qt call it. False when
// the allocator refused (another allocator, as under a sanitizer): its own
// behaviour then stands.
bool reuse_freed_picture_memory();

} // namespace platform
