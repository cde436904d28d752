#pragma once
// Pictures the frame editor has decoded, by file name, so that showing the
// next frame decodes only what is new on screen. An entry is used again
// while its file keeps its size and modification time; entries a show did
// not use are let go after it (forget_unused), so the cache holds at most
// what the last frame showed. (The time has whole seconds: a file rewritten
// at the same size within the second it was read stays as it was read.)
//
// A picture on the stage is not copied: the actor slot showing it holds it
// (the entry is lent to that slot), and take_back returns it to the entry
// before the slots are cleared for the next frame, provided the slot still
// holds those very pixels with the same palette (the entry keeps the
// palette alive, so no later picture can take its place unnoticed),
// untouched by a drawing actor's trail.

#include "codecs/picture.h"
#include "platform/geometry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace player {
class Player;
}

namespace workshop {

struct CachedPicture {
    codecs::Picture picture;    // empty while lent to a slot
    platform::Size size;
    std::optional<std::uint64_t> file_size;
    std::optional<std::int64_t> file_time;
    bool used = false;
    // The slot the picture shows in now: its player, its number and the pixels it was given.
    const player::Player* lent_player = nullptr;
    int lent_slot = -1;
    const void* lent_pixels = nullptr;
    std::shared_ptr<const codecs::Palette> lent_palette;
};

class PictureCache {
public:
    // The entry for `file_name` when its file has not changed since it was
    // decoded (marked used); null otherwise.
    CachedPicture* find(std::string_view file_name);
    // A new entry for a picture just decoded into slot `n` of `p`, lent to it.
    void add(std::string_view file_name, platform::Size size, const player::Player& p, int n);
    // Records that the entry's picture now shows in slot `n` of `p`.
    static void lend(CachedPicture& entry, const player::Player& p, int n);
    // The picture an entry lent to a slot of `p`, when that slot still shows it; null otherwise.
    static const codecs::Picture* lent_picture(const CachedPicture& entry, const player::Player& p);
    // Every picture lent to a slot of `p` comes back; one whose slot no
    // longer holds it (or whose background a drawing actor drew into) is
    // dropped with its entry.
    void take_back(player::Player& p);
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
