#pragma once
// Where each reading context of a card stands: thread 0 is the card itself,
// threads 1 to 20 are actors, and each actor may run one simultaneous
// sub-thread. Each thread's actor also caches the picture its last image
// block gave, so that revisiting that block needs no second decode.
// Each player owns one (player/player.h).

#include "codecs/palette.h"
#include "platform/draw.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace player {

inline constexpr int thread_count = 21;      // threads 0 to 20
inline constexpr int keyword_chars = 127;    // the keyword buffer holds 128 bytes

struct CachedImage {
    std::int64_t start = -1;   // offset of the cached image block; -1 = nothing cached
    std::int64_t end = 0;      // offset just past it
    std::optional<platform::Bitmap> bitmap;
    std::optional<codecs::Palette> palette;
};

struct ThreadTable {
    // Card file offset of each thread; negative: nothing more to read.
    std::array<std::int64_t, thread_count> position{};
    // Per actor, where its sub-thread reads; 0 = no sub-thread. Entry 0 is 1
    // while the card's thread has started sub-threads.
    std::array<std::int64_t, thread_count> sub_position{};
    std::array<CachedImage, thread_count> image_cache{};
    std::string keyword;                                     // first word of the current command line

    void clear()
    {
        position.fill(0);
        sub_position.fill(0);
        for (auto& c : image_cache) c = CachedImage{};
        keyword.clear();
    }
};

} // namespace player
