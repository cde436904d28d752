#pragma once
// Hands the composer to the main window: the command preamble, the
// command table, the drawing of the main list and the unsaved-card flag of
// shell::hooks().composer.

namespace shell {

void install_composer_hooks();

} // namespace shell
