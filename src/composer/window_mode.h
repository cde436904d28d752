#pragma once
// What the main window shows (the composer's list, the Vazere Zidirire or
// the stage) and the card and folder it works on. The main window owns it;
// the composer is handed it with its state and changes it where a command
// chooses a card or a mode. The player is never handed it: it is told the
// card it plays.

#include <string>

namespace composer {

struct WindowMode {
    // File the player reads: the command line, the program's own file, or
    // later the card the composer chose.
    std::string card_path;
    // The current directory at start; later the composer's working directory.
    std::string working_dir;

    bool edit_mode = false;        // the composer's main list is on screen
    bool visual_mode = false;      // the Vazere Zidirire is on screen
    bool visual_saved = false;     // visual_mode set aside while a card plays from it
    bool preview_pending = false;  // card_path names the preview card "~PREVIEW.VLN"
};

} // namespace composer
