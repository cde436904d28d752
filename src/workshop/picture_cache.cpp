// The frame editor's decoded pictures, checked against their files and
// lent to the actor slots that show them.

#include "workshop/picture_cache.h"

#include "player/actor_table.h"
#include "player/player.h"

#include "platform/file.h"
#include "platform/file_system.h"

#include <iterator>

namespace workshop {

namespace {

// The player pointer and the pixel address are only compared, never followed, so a stale loan does
// no harm here. A picture lent without a palette never matches.
bool slot_holds(const CachedPicture& entry, const player::Player& p)
{
    if (entry.lent_player != &p || !player::is_actor_slot(entry.lent_slot)) return false;
    const codecs::Picture& shown = p.actors.slot[static_cast<std::size_t>(entry.lent_slot)].picture;
    return shown.has_bitmap() && entry.lent_palette && shown.palette == entry.lent_palette &&
           static_cast<const void*>(shown.bitmap.pixels().data()) == entry.lent_pixels;
}

// A drawing actor leaves its trail in the background's own pixels.
bool has_drawing_actor(const player::Player& p)
{
    for (int n = 1; n <= player::last_actor; ++n)
        if (p.actors.slot[static_cast<std::size_t>(n)].flags & player::actor_flag::draw) return true;
    return false;
}

} // namespace

// Dropping an entry that is still lent leaves the stage alone, because the slot owns the picture
// and the entry holds only its address.
CachedPicture* PictureCache::find(std::string_view file_name)
{
    const auto it = entries_.find(file_name);
    if (it == entries_.end()) return nullptr;
    CachedPicture& entry = it->second;
    const std::string found = platform::resolve_path(file_name);
    if (platform::get_file_size(found) != entry.file_size || platform::modification_time(found) != entry.file_time) {
        entries_.erase(it);
        return nullptr;
    }
    entry.used = true;
    return &entry;
}

// The picture must already be in slot n. The entry's own picture stays empty until take_back, and
// an older entry of the same name is replaced.
void PictureCache::add(std::string_view file_name, platform::Size size, const player::Player& p, int n)
{
    const std::string found = platform::resolve_path(file_name);
    CachedPicture entry;
    entry.size = size;
    entry.file_size = platform::get_file_size(found);
    entry.file_time = platform::modification_time(found);
    entry.used = true;
    lend(entry, p, n);
    entries_.insert_or_assign(std::string(file_name), std::move(entry));
}

// Notes the address of the slot's pixels, so this has to come after the picture is put there.
// Pixels allocated anew later make slot_holds fail.
void PictureCache::lend(CachedPicture& entry, const player::Player& p, int n)
{
    entry.lent_player = &p;
    entry.lent_slot = n;
    const codecs::Picture& shown = p.actors.slot[static_cast<std::size_t>(n)].picture;
    entry.lent_pixels = shown.bitmap.pixels().data();
    entry.lent_palette = shown.palette;
}

const codecs::Picture* PictureCache::lent_picture(const CachedPicture& entry, const player::Player& p)
{
    if (!slot_holds(entry, p)) return nullptr;
    return &p.actors.slot[static_cast<std::size_t>(entry.lent_slot)].picture;
}

// Has to run while the slots still hold their pictures, since it moves them out. Entries that are
// not lent already own their picture and are passed over.
void PictureCache::take_back(player::Player& p)
{
    const bool trails = has_drawing_actor(p);
    for (auto it = entries_.begin(); it != entries_.end();) {
        CachedPicture& entry = it->second;
        if (entry.lent_slot < 0) {
            ++it;
            continue;
        }
        // Slot 0 is the background, the only picture that trails spoil, so a drawing actor costs
        // that entry alone.
        const bool whole = slot_holds(entry, p) && !(entry.lent_slot == 0 && trails);
        if (whole) entry.picture = std::move(p.actors.slot[static_cast<std::size_t>(entry.lent_slot)].picture);
        entry.lent_player = nullptr;
        entry.lent_slot = -1;
        entry.lent_pixels = nullptr;
        entry.lent_palette.reset();
        // erase returns the following entry, which keeps the loop going after a drop.
        it = whole ? std::next(it) : entries_.erase(it);
    }
}

// Clears the marks that find and add set during the show. With a and b cached, a show that finds b
// and adds c leaves b and c after forget_unused.
void PictureCache::begin_show()
{
    for (auto& [name, entry] : entries_) entry.used = false;
}

void PictureCache::forget_unused()
{
    std::erase_if(entries_, [](const auto& e) { return !e.second.used; });
}

} // namespace workshop
