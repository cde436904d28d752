/*
 * Restarts the code table by rewriting only the codes up to the end code.
 */
#include "codecs/lzw_table.h"

namespace codecs {

void LzwTable::reset(int root_bits)
{
    const int clear = 1 << root_bits;
    for (int code = 0; code <= clear + 1; ++code) {
        suffix[code] = static_cast<std::uint16_t>(code);
        prefix[code] = static_cast<std::uint16_t>(clear);
        length[code] = 1;
        chain[code] = sentinel;
    }
    // Exceeds every target length, so both encoder chain walks stop here.
    length[sentinel] = sentinel;
}

} // namespace codecs
