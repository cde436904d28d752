/*
 * Returns a kept drawing for a size and key, calling `draw` only when there is none.
 */
#include "composer/list_text_cache.h"

namespace composer {

const platform::Surface& ListTextCache::get(const std::string& key, int width, int height,
                                            const std::function<void(platform::Surface&)>& draw)
{
    const std::string full = std::to_string(width) + "x" + std::to_string(height) + "\n" + key;
    if (const auto it = parts_.find(full); it != parts_.end()) return it->second;
    // Clearing destroys the kept surfaces, so a reference from an earlier get must not be used
    // after another call.
    if (parts_.size() >= max_items) parts_.clear();
    platform::Surface part(width, height);
    draw(part);
    return parts_.emplace(full, std::move(part)).first->second;
}

} // namespace composer
