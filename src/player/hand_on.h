#pragma once
// What the player does with a file a card carries once it is unpacked: a
// bitmap becomes the step's picture; sounds, music and other media are
// played (player/sound.h); programs and registration files are only
// unpacked.

#include "cardfile/card_reader.h"
#include "codecs/image_info.h"
#include "codecs/picture.h"

#include <functional>
#include <optional>

namespace player {

class Player;

// Hands `file` on; returns the picture of a bitmap file (with its header in
// `info`), nothing for other kinds or a bitmap that cannot be loaded.
std::optional<codecs::Picture> hand_on_file(Player& p, const cardfile::EmbeddedFile& file, codecs::ImageInfo& info);

// Called for every file handed on (tests and the render log watch it);
// the player's run keeps it (PlayerRun::hand_on_observer).
using HandOnObserver = std::function<void(const cardfile::EmbeddedFile&)>;

} // namespace player
