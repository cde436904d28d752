#pragma once
// A file named on the command line that holds no card: neither a GIF
// stream (a packed card or a picture) nor a program that carries a card
// after the card marker. The player stops without a word for such a file
// (a program started without a card of its own opens the composer), so the
// shell says why nothing played.

#include <string_view>

namespace shell {

inline constexpr std::string_view no_card_text =
    "Above file holds no card: it is not a GIF or BMP picture, a packed card or a program carrying one.";

// A playlist (.MRW) named where a card is asked for: it is built first.
inline constexpr std::string_view playlist_not_card_text =
    "Above file is a playlist, not a card: build it into one first with vorlin --build, then play the .VLN it writes.";

// Shows no_card_text (playlist_not_card_text for a .MRW) under the file's name when the file can be read and
// holds no card; true when it did. A BMP name is left to the player, which
// reads it as a picture and says what is wrong with it.
bool say_when_no_card(std::string_view path);

} // namespace shell
