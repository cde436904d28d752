#pragma once
// Hands the real player to the main window: the probe, reset, play, timer
// ticks, the stage picture and the clean-up calls of shell::hooks().player.

namespace shell {

void install_player_hooks();

} // namespace shell
