#pragma once
// The drawn text part of the main list's items (the text on its
// background, right of the film strip), kept by everything that decides
// its pixels, so that repainting an item draws no text again. Bounded:
// past its size the whole table starts afresh.

#include "platform/surface.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace composer {

class ListTextCache {
public:
    static constexpr std::size_t max_items = 4096;

    // The part for `key`, made by `draw` (given a surface of width by
    // height) when it is not kept.
    const platform::Surface& get(const std::string& key, int width, int height,
                                 const std::function<void(platform::Surface&)>& draw);
    void clear() { parts_.clear(); }

private:
    std::unordered_map<std::string, platform::Surface> parts_;
};

} // namespace composer
