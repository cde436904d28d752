#pragma once
// The frame editor's menu VMENU: every command by its identifier, each one
// undo step of the list. The main window sends each command here while the
// frame editor is on screen and does what the outcome asks.

#include "workshop/workshop.h"

namespace workshop {

// Runs command `id`; Outcome::not_workshop when the composer's command of
// that identifier applies as it stands (the File popup, adding sounds,
// Create, Help, Edit playlist as text).
Outcome run_workshop_command(Workshop& w, int id);

} // namespace workshop
