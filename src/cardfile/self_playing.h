#pragma once
// The self-playing card: a program file (the stub "vlpak" that carries the
// player, or failing that the running program itself) followed by the card
// marker and a packed card. Every offset in the card counts from the start
// of the whole file, since the compiler takes them from the output as it
// writes; the player reads the card from the same file, so they agree.

#include <string>
#include <string_view>

#include "cardfile/build_card.h"
#include "cardfile/playlist_lines.h"

namespace cardfile {

inline constexpr std::string_view stub_name = "vlpak";
inline constexpr std::string_view stub_is_output_text = "The card would replace above file.";

// The stub a self-playing build copies: "vlpak" in the running program's
// directory when it is a regular file there, else the running program.
std::string find_stub();

// Copies `stub` into the output of `build` up to and including its marker
// (which drops a card a finished self-playing card carries), or whole
// followed by the marker when it has none. False when the stub could not be
// opened ("Error opening above file" with the stub's path as caption).
bool write_stub_and_marker(CardBuild& build, std::string_view stub);

// Runs `build` on `playlist` as a self-playing card: each pass writes `stub`
// and the marker before "GIF89a"; a card that was built gets the run bit
// wherever it has the read bit. An empty stub means find_stub().
BuildResult build_self_playing_card(CardBuild& build, PlaylistLines& playlist, BuildOptions options,
                                    std::string stub = {});

} // namespace cardfile
