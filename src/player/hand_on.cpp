#include "player/hand_on.h"

#include "player/decode_messages.h"
#include "player/player_state.h"
#include "player/sound.h"

#include "codecs/bmp_file.h"

#include <utility>

namespace player {

namespace {

// What handing a file to its player weighs on a run's work bound, in
// blocks: at most ten plays a run.
constexpr int play_weight = step_block_bound / 10;

HandOnObserver& observer()
{
    static HandOnObserver o;
    return o;
}

} // namespace

void set_hand_on_observer(HandOnObserver o) { observer() = std::move(o); }

std::optional<codecs::Picture> hand_on_file(const cardfile::EmbeddedFile& file, codecs::ImageInfo& info)
{
    const cardfile::HandOn kind = cardfile::hand_on_kind(file.tag);
    if (kind != cardfile::HandOn::picture) {
        // The probe only looks: the sound plays once play starts.
        if (player_state().probing) return std::nullopt;
        if (observer()) observer()(file);
        // Starting a sound or a tune costs far more than reading a block: a
        // card that plays file after file without a hold yields all the same.
        if (kind != cardfile::HandOn::unpack_only) player_state().blocks_this_run += play_weight;
        play_extracted(file.path, file.tag);
        return std::nullopt;
    }
    if (observer()) observer()(file);
    if (!load_bmp_picture(file.path, info)) return std::nullopt;
    codecs::Picture picture = show_picture(*player_state().gif, info, file.path);
    if (!picture.has_bitmap()) return std::nullopt;
    return picture;
}

} // namespace player
