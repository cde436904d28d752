#pragma once
// Pictures the frame editor has decoded, by file name, so that showing the
// next frame decodes only what is new on screen. An entry is used again
// while its file keeps its size and modification time; entries a show did
// not use are let go after it (forget_unused), so the cache holds at most
// what the last frames showed. (The time has whole seconds: a file rewritten
// at the same size within the second it was read stays as it was read.)

#include "codecs/picture.h"
#include "platform/geometry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace workshop {

struct CachedPicture {
    codecs::Picture picture;
    platform::Size size;
    std::optional<std::uint64_t> file_size;
    std::optional<std::int64_t> file_time;
    bool used = false;
};

class PictureCache {
public:
    // The picture kept for `file_name` when its file has not changed since; null otherwise.
    const CachedPicture* find(std::string_view file_name);
    void keep(std::string_view file_name, const codecs::Picture& picture, platform::Size size);
    // Starts a show: no entry is used yet.
    void begin_show();
    // Ends a show: entries it did not use are dropped.
    void forget_unused();
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    // Files decoded since the cache was made (the tests and the benchmark read it).
    std::size_t decode_count = 0;

private:
    std::map<std::string, CachedPicture, std::less<>> entries_;
};

} // namespace workshop
