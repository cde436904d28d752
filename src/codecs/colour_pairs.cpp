#include "codecs/colour_pairs.h"

#include <bit>

namespace codecs {

static_assert(std::endian::native == std::endian::little, "a pair is read as one little-endian 16-bit word");

const std::uint64_t* ColourPairs::table_for(const ColourTable& colours)
{
    if (!last_known_ || colours != last_) {
        last_ = colours;
        last_known_ = true;
        made_ = false;
        return nullptr;
    }
    if (!made_) {
        if (!pairs_) pairs_ = std::make_unique_for_overwrite<std::uint64_t[]>(std::size_t{1} << 16);
        for (std::size_t hi = 0; hi < 256; ++hi)
            for (std::size_t lo = 0; lo < 256; ++lo)
                pairs_[hi << 8 | lo] = colours[lo] | std::uint64_t{colours[hi]} << 32;
        made_ = true;
    }
    return pairs_.get();
}

} // namespace codecs
