#pragma once
// How much a card may unpack. A compressed file can expand about 2 700
// times, so a small card could fill the disk; these caps lie far above what
// any real card holds (99 files, each a picture, a sound or a tune).
// The README lists them.

#include <cstdint>

namespace cardfile {

struct UnpackLimits {
    std::int64_t per_file = std::int64_t{64} << 20;    // 64 MiB unpacked from one embedded file
    std::int64_t per_card = std::int64_t{256} << 20;   // 256 MiB from all the files of one card
};

inline constexpr UnpackLimits default_unpack_limits{};

} // namespace cardfile
