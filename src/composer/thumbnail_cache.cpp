/*
 * Scales pictures down to list size and remembers the results, along with folder listings and the
 * answers of earlier picture searches. Each kind of entry carries file stamps that are compared
 * with the disk on lookup, so a change shows up without any notification. A search calls locate
 * for each path component, which adds the folder's stamp to the caller's record; keep_source
 * stores that record and find_source later tests it. Pointers handed out point into the tables and
 * last until the entry is replaced or dropped.
 */
#include "composer/thumbnail_cache.h"

#include "composer/thumbnail_reader.h"

#include "platform/draw.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>

namespace composer {

namespace {

std::string folded(std::string_view name)
{
    std::string out(name);
    // The cast matters: tolower is undefined for a negative char other than EOF.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

// Adding 1 makes up for the division rounding down, so the result stays inside the box. For 640 by
// 480 the terms are 67 and 58, the divisor is 68, and the drawn size is 56 by 42.
int thumbnail_divisor(int width, int height)
{
    if (width <= thumbnail_box_width && height <= thumbnail_box_height) return 6;
    return 1 + std::max(width * 6 / thumbnail_box_width, height * 6 / thumbnail_box_height);
}

platform::Size thumbnail_drawn_size(int width, int height, int divisor)
{
    return {width * 6 / divisor, height * 6 / divisor};
}

// Called before an insertion, so the map never grows past `limit`. Its values need a `used` count.
template <class Map> void ThumbnailCache::trim(Map& map, std::size_t limit)
{
    if (map.size() < limit) return;
    // The least recently used half goes.
    std::vector<std::uint64_t> ages;
    ages.reserve(map.size());
    for (const auto& [key, value] : map) ages.push_back(value.used);
    std::nth_element(ages.begin(), ages.begin() + static_cast<std::ptrdiff_t>(ages.size() / 2), ages.end());
    // The counts differ from entry to entry, so the middle one splits the map: of 2048 entries the
    // 1024 older ones go and the middle one stays.
    const std::uint64_t cut = ages[ages.size() / 2];
    std::erase_if(map, [cut](const auto& item) { return item.second.used < cut; });
}

const Thumbnail* ThumbnailCache::get(const std::string& path)
{
    const auto stamp = platform::file_stamp(path);
    if (!stamp || stamp->directory) return nullptr;
    auto it = thumbnails_.find(path);
    if (it == thumbnails_.end() || it->second.stamp != stamp) {
        trim(thumbnails_, max_thumbnails);
        Kept kept;
        // Set even if reading fails below, so an unreadable file is remembered as such and not
        // tried again until its stamp changes.
        kept.stamp = stamp;
        ++decodes_;
        if (auto picture = read_thumbnail_picture(path)) {
            Thumbnail t;
            t.width = picture->width();
            t.height = picture->height();
            t.divisor = thumbnail_divisor(t.width, t.height);
            const platform::Size drawn = thumbnail_drawn_size(t.width, t.height, t.divisor);
            t.picture = platform::Surface(drawn.width, drawn.height);
            platform::stretch(t.picture, {0, 0, drawn.width, drawn.height}, *picture,
                              platform::Rect::of(0, 0, t.width, t.height));
            kept.thumbnail = std::move(t);
        }
        // trim may have erased the entry `it` pointed to, so the iterator is taken anew from the
        // insertion.
        it = thumbnails_.insert_or_assign(path, std::move(kept)).first;
    }
    it->second.used = ++clock_;
    return it->second.thumbnail ? &*it->second.thumbnail : nullptr;
}

std::optional<std::string> ThumbnailCache::locate(const std::string& folder, std::string_view name,
                                                  ThumbnailSource& read_from)
{
    const auto stamp = platform::file_stamp(folder);
    // Recorded before the checks, so that a "not found" answer also lapses once the folder appears
    // or changes.
    read_from.read_from.emplace_back(folder, stamp);
    if (!stamp || !stamp->directory || name.empty()) return std::nullopt;
    FolderNames& names = folders_[folder];
    if (names.stamp != stamp) {
        if (folders_.size() > max_sources) {
            // This destroys the entry `names` refers to, hence the fresh start. The second call
            // finds an almost empty table and cannot come back here.
            folders_.clear();
            return locate(folder, name, read_from);
        }
        names.stamp = stamp;
        names.by_folded_name.clear();
        if (const auto entries = platform::read_directory(folder))
            for (const std::string& entry : *entries) names.by_folded_name.emplace(folded(entry), entry);
    }
    const std::string exact(name);
    std::string found;
    // The name as written wins over another spelling of it.
    if (const auto e = names.by_folded_name.find(folded(name)); e != names.by_folded_name.end()) found = e->second;
    else return std::nullopt;
    // Names differing only in case share one key, and emplace keeps the first. If "A.bmp" was kept
    // and "a.bmp" is asked for, this check on disk still finds the latter.
    if (found != exact && platform::file_stamp(platform::join_path(folder, exact))) found = exact;
    return platform::join_path(folder, found);
}

const ThumbnailSource* ThumbnailCache::find_source(const std::string& key) const
{
    const auto it = sources_.find(key);
    if (it == sources_.end()) return nullptr;
    // A path that was missing has an empty stamp, which still matches while it stays missing.
    for (const auto& [path, stamp] : it->second.read_from)
        if (platform::file_stamp(path) != stamp) return nullptr;
    return &it->second;
}

void ThumbnailCache::keep_source(const std::string& key, ThumbnailSource source)
{
    // Sources carry no use count for trim to sort by, so a full table is emptied whole and refills
    // as entries are looked up.
    if (sources_.size() >= max_sources) sources_.clear();
    sources_.insert_or_assign(key, std::move(source));
}

// The two counters run on, so decode_count still covers the time before the clearing.
void ThumbnailCache::clear()
{
    thumbnails_.clear();
    folders_.clear();
    sources_.clear();
}

} // namespace composer
