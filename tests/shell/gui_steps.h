#pragma once
// Steps the Qt GUI tests of the main window share: a folder of the test's
// own, the INPUT dialog answered, and a new card of frames started.

#include "resources/identifiers.h"

#include "platform/messages.h"
#include "platform/png.h"
#include "platform/message_box.h"
#include "platform/qt_platform.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace gui_steps {

// A fresh folder under the GUI tests' output folder, kept afterwards for a
// person to look at; it is the current directory while this lives.
class GuiFolder {
public:
    explicit GuiFolder(const std::string& name)
        : dir_(std::filesystem::path(VORLIN_GUI_OUTPUT) / name), before_(std::filesystem::current_path())
    {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    ~GuiFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(before_, ignored);
    }
    GuiFolder(const GuiFolder&) = delete;
    GuiFolder& operator=(const GuiFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::filesystem::path before_;
};

// The next INPUT dialog gets `text` and OK.
inline void answer_input(std::string text)
{
    platform::qt_answer_dialog("INPUT", [text](platform::Window d) {
        platform::qt_type_into(platform::dialog_item(d, 101), text);
        platform::qt_click_button(platform::dialog_item(d, platform::id::ok));
    });
}

// The whole window (frame, menu bar, client) saved as `name` in the GUI
// tests' output folder for a person to look at.
inline void keep_screenshot(platform::Window w, const std::string& name)
{
    const platform::Surface whole = platform::grab_qt_window(w);
    ASSERT_FALSE(whole.empty());
    const std::filesystem::path png = std::filesystem::path(VORLIN_GUI_OUTPUT) / name;
    ASSERT_TRUE(platform::write_png(whole, png.string()));
    std::fputs(("screenshot: " + png.string() + "\n").c_str(), stdout);
}

// File > New card > Vazere Zidirire... with `background` held 1 s; false
// when the command could not be given.
inline bool start_frame_editor_card(platform::Window w, const std::filesystem::path& background)
{
    platform::qt_answer_message_box(platform::Answer::yes);
    platform::qt_answer_file_dialog(background.string());
    answer_input("1");
    return platform::qt_trigger_menu(w, resources::cmd::new_visual);
}

} // namespace gui_steps
