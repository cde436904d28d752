#pragma once
// The main window as the Vazere Zidirire: entering it (Edit as visual, a
// playlist of frames opened, reloaded or started on, a new card of
// frames), putting the current frame on screen with the menu VMENU, its
// commands and timers, and leaving it for the list.

#include "workshop/frame_editor.h"
#include "workshop/workshop.h"

#include "platform/messages.h"

namespace shell {

// The frame editor's state and its commands' state, owned by the main
// window beside its composer (composer_side.h).
struct FrameEditorMode {
    FrameEditorMode();   // with the settings it starts from (NoSound, LastHold)
    workshop::FrameEditor editor;
    workshop::CommandState commands;
};
// The window's frame editor, made with its composer.
FrameEditorMode& frame_editor_mode();

// Enters the frame editor on the list's first frame (a list that opens with
// a definition: the first frame after it).
void enter_frame_editor();
// A new card of frames whose author has a background (File > New card >
// Vazere Zidirire...): its first frame is asked for and shown.
void start_frame_editor_card();
// A message typed on the frame has become its lines: the frame is built
// again from the top (the lines above it may have changed) and shown.
void show_frame_after_message();
// Runs a command while the frame editor is on screen; false when the
// composer's command of that identifier applies instead.
bool run_frame_editor_command(int id);
// The frame editor's timers: 1005 shows the frame again with its sounds,
// 102 builds the card from the list. False for any other timer.
bool frame_editor_timer(unsigned id);
// The mouse on the frame: selecting, moving, zooming and drawing with the
// actors, and the region of on click goto. False when the frame editor is
// not on screen.
bool frame_editor_mouse(const platform::event::Mouse& m);

} // namespace shell
