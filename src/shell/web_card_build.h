#pragma once
// The window's side of Save/Build > Web card: once the composer has saved
// the playlist under its name, the frame walk writes the web card from the
// list's lines, "GIF build done." follows, and the playlist is read again
// from its file for the frame editor to show from its first frame.

namespace shell {

void build_web_card_in_window();

} // namespace shell
