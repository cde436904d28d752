#pragma once
// The thumbnails of the pictures the composer shows beside its list items,
// and what it has learnt about which picture stands for an entry. A picture
// is decoded the first time an item that shows it is drawn and kept by its
// path and its file's stamp (size, modification time, inode): drawing the
// item again decodes nothing, and a file changed on disk is decoded afresh on
// the next paint. Which picture stands for an entry is kept with the stamps
// of the folders and the playlist it was read from, so an added, removed or
// edited file is noticed the same way. Both tables are bounded: past their
// size the oldest half goes.

#include "platform/file_system.h"
#include "platform/geometry.h"
#include "platform/surface.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace composer {

// The box a thumbnail always fits.
inline constexpr int thumbnail_box_width = 57;
inline constexpr int thumbnail_box_height = 49;

// The reduction divisor of a picture of w by h pixels: a picture that fits
// the box is shown at its own size (6); otherwise 1 + the larger of w*6/57
// and h*6/49.
int thumbnail_divisor(int width, int height);
// The size a thumbnail is drawn: w*6/d by h*6/d.
platform::Size thumbnail_drawn_size(int width, int height, int divisor);

struct Thumbnail {
    int width = 0;        // the picture's own size
    int height = 0;
    int divisor = 6;
    platform::Surface picture;   // already at its drawn size
};

// Which picture stands for an entry, and what that answer was read from.
struct ThumbnailSource {
    std::optional<std::string> picture;   // full path; none: the entry has no picture
    std::vector<std::pair<std::string, std::optional<platform::FileStamp>>> read_from;
};

class ThumbnailCache {
public:
    static constexpr std::size_t max_thumbnails = 2048;
    static constexpr std::size_t max_sources = 8192;

    // The thumbnail of the picture file at `path` (a full, resolved path),
    // decoded now when it is not kept or its file has changed; null when the
    // file holds no picture that can be read.
    const Thumbnail* get(const std::string& path);

    // `name` (one component) inside `folder`, matched without letter case
    // when it is not there as written; the folder's names are read once and
    // kept until the folder changes. The folder's stamp goes into `read_from`.
    std::optional<std::string> locate(const std::string& folder, std::string_view name,
                                      ThumbnailSource& read_from);

    // The source kept for `key` when nothing it was read from has changed.
    const ThumbnailSource* find_source(const std::string& key) const;
    void keep_source(const std::string& key, ThumbnailSource source);

    void clear();
    // Pictures decoded since the cache was made (how often get() decoded).
    std::uint64_t decode_count() const { return decodes_; }

private:
    struct Kept {
        std::optional<platform::FileStamp> stamp;
        std::optional<Thumbnail> thumbnail;   // none: the file holds no readable picture
        std::uint64_t used = 0;
    };
    struct FolderNames {
        std::optional<platform::FileStamp> stamp;
        std::unordered_map<std::string, std::string> by_folded_name;
    };
    template <class Map> void trim(Map& map, std::size_t limit);

    std::unordered_map<std::string, Kept> thumbnails_;
    std::unordered_map<std::string, FolderNames> folders_;
    std::unordered_map<std::string, ThumbnailSource> sources_;
    std::uint64_t clock_ = 0;
    std::uint64_t decodes_ = 0;
};

} // namespace composer
