#pragma once
// Saving the playlist and building cards from the main list: Save playlist,
// Save/Build card, Preview, and the save that Exit asks for. The kind of
// card is a parameter, so another kind (a self-playing card) is one more
// value with its stub writer.

#include <string>
#include <string_view>

namespace composer {

struct ComposerState;

enum class BuildCommand {
    playlist_only,   // 115: the playlist file alone
    card,            // 352: the playlist and a packed card
    self_playing,    // 353: the playlist and a card behind the self-player
    preview,         // 118: a scratch card, played at once
};

inline constexpr std::string_view preview_card_name = "~PREVIEW.VLN";
inline constexpr std::string_view card_name_prompt = "Enter a short name for your card:";
inline constexpr std::string_view overwrite_text = "Overwrite existing file(s)?";
inline constexpr std::string_view palette_question =
    "Do you want to select a .gif file or 256-color .bmp file containing all the colors you are using "
    "(smooths animation on 256 color systems)?";
inline constexpr std::string_view preview_now_text = "Preview Card Now?";
inline constexpr std::string_view unable_to_open_text = "Unable to open above file.";

// The card name as typed, with blanks and points (and folder separators,
// which would name another folder) made "_", cut to 8 characters.
std::string card_name(std::string_view typed);

void build_card(ComposerState& s, BuildCommand command);

// Exit's save: the playlist is saved under a name the user gives; false
// when the name question was cancelled, the overwrite refused or the
// write failed (Exit then stays).
bool save_for_exit(ComposerState& s);

// Opens `card_path` to see that the player can read it, then plays it on
// the stage; "Unable to open above file." when it cannot be read.
void play_card_file(ComposerState& s);

} // namespace composer
