// The frame editor's decoded pictures, checked against their files.

#include "workshop/picture_cache.h"

#include "platform/file.h"
#include "platform/file_system.h"

namespace workshop {

const CachedPicture* PictureCache::find(std::string_view file_name)
{
    const auto it = entries_.find(file_name);
    if (it == entries_.end()) return nullptr;
    CachedPicture& entry = it->second;
    if (platform::get_file_size(platform::resolve_path(file_name)) != entry.file_size || platform::modification_time(platform::resolve_path(file_name)) != entry.file_time) {
        entries_.erase(it);
        return nullptr;
    }
    entry.used = true;
    return &entry;
}

void PictureCache::keep(std::string_view file_name, const codecs::Picture& picture, platform::Size size)
{
    CachedPicture entry{picture, size, platform::get_file_size(platform::resolve_path(file_name)), platform::modification_time(platform::resolve_path(file_name)), true};
    entries_.insert_or_assign(std::string(file_name), std::move(entry));
}

void PictureCache::begin_show()
{
    for (auto& [name, entry] : entries_) entry.used = false;
}

void PictureCache::forget_unused()
{
    std::erase_if(entries_, [](const auto& e) { return !e.second.used; });
}

} // namespace workshop
