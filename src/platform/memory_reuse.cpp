#include "platform/memory_reuse.h"

#include <malloc.h>

namespace platform {

bool reuse_freed_picture_memory()
{
    // Both are set: setting either one alone ends glibc's own adjustment of
    // the other, and blocks from 128 KB up would each be mapped anew.
    constexpr int heap_block_limit = 16 << 20;
    constexpr int kept_when_freed = 32 << 20;
    const bool blocks = mallopt(M_MMAP_THRESHOLD, heap_block_limit) == 1;
    const bool kept = mallopt(M_TRIM_THRESHOLD, kept_when_freed) == 1;
    return blocks && kept;
}

} // namespace platform
