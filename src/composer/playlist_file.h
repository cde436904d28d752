#pragma once
// Playlist files and the main list: reading a file into the list (with
// the conversions of the older syntax and their two notices), writing the
// list out, and the label above the list that names the playlist.

#include <optional>
#include <string>
#include <string_view>

namespace composer {

struct ComposerState;

inline constexpr std::string_view playlist_label_prefix = "Play List:   ";
inline constexpr std::string_view converted_text = "Playlist converted.";
inline constexpr std::string_view convert_loops_text = "Convert loops manually! (delete & re-define)";
inline constexpr std::string_view invalid_repeat_text = "Invalid repeat in playlist.";
inline constexpr std::string_view wrong_extension_text = "Internal error 2, file above is incorrect";

// Reads the playlist at `path` into the main list. The player is reset
// first, the working directory taken from the current directory; LastCard,
// OpenCard and LastDir are written and card_saved set. Returns false
// when the file cannot be read: an empty name then lists the folder
// instead (list_directory), any other leaves the list empty.
bool load_playlist(ComposerState& s, const std::string& path);

// Writes every line of the main list followed by CR LF into `path`,
// beside it first and then renamed into place, so a failed write leaves
// the file that was there. A name whose third character from the end is
// not "M" (no ".MRW") is refused with wrong_extension_text. False when
// nothing was written.
bool write_playlist(ComposerState& s, const std::string& path);

// Label 102: "Play List:   ", then the current directory and a separator
// unless `name` carries its own folder, then `name` (an empty name shows
// the folder alone); without a name, LastCard + ".MRW".
void set_playlist_label(ComposerState& s, std::optional<std::string_view> name = std::nullopt);

} // namespace composer
