#pragma once
// The Qt platform: every dialog a Qt window, every timer a Qt timer, boxes
// as Qt message boxes, audio through SDL2_mixer.

namespace platform {

// Starts Qt for the rest of the process. Returns false, having changed
// nothing, when no display can be opened (then start the headless platform
// instead). Safe to call once; later calls return the first answer.
bool start_qt(int& argc, char** argv);

// Whether the Qt platform is the active one.
bool qt_active();

} // namespace platform
