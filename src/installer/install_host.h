#pragma once
// What the install script's commands do outside the interpreter: the
// window, the copying of files, program groups, file types, the input
// dialog and the message pump. The installer window provides them; the
// interpreter reaches nothing else but message boxes and files named by
// the script (through script_paths.h).

#include "installer/program_groups.h"

#include "platform/surface.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace installer {

class InstallHost {
public:
    virtual ~InstallHost() = default;

    // The window's look (each repaints what it changed).
    virtual void set_background(platform::Colour colour) = 0;
    virtual void set_title_colour(platform::Colour colour) = 0;
    virtual void set_title(int which, std::string_view text, int x, int y) = 0;   // which: 1 or 2
    virtual void place_window(int n, int width, int height) = 0;
    // The "Install to:" field and its label.
    virtual void put_field(std::string_view value, std::string_view label) = 0;
    // Loads the BMP file and shows it at (x, y); false when it cannot be loaded.
    virtual bool show_picture(std::string_view script_path, int x, int y) = 0;
    virtual void repaint() = 0;
    virtual void hide_controls() = 0;
    // The progress bar: BAR shows its empty frame in `colour`; progress()
    // redraws it for the kilobytes copied so far; BYE releases its brush.
    virtual void show_bar(std::uint32_t total_kb, platform::Colour colour) = 0;
    virtual void progress(std::uint32_t installed_kb) = 0;
    virtual void release_bar() = 0;
    // Control 104.
    virtual void set_status(std::string_view text) = 0;
    // POP: the window becomes visible and waits for Install or Cancel.
    virtual void pop() = 0;

    // Copies (or expands) `source` to `target` (script paths); the bytes
    // written, or nullopt after its message.
    virtual std::optional<std::uint64_t> copy_file(std::string_view target, std::string_view source) = 0;

    // The group dialog with `proposed`; fills in the choice.
    virtual void choose_group(std::string_view proposed, GroupChoice& choice) = 0;
    virtual bool add_program_item(const GroupChoice& choice, std::string_view command_line,
                                  std::string_view caption, std::string_view icon_path) = 0;
    // The notes of the steps that failed ("file type 2; ..."), empty when all went.
    virtual std::string register_file_type(std::string_view type, std::string_view description,
                                           std::string_view program_path, std::string_view arguments) = 0;

    // The input dialog: `buffer` is edited; false for Cancel.
    virtual bool ask_input(std::string_view caption, std::string_view prompt, std::string& buffer) = 0;
    // Processes the window's messages for at least `milliseconds`.
    virtual void pump(unsigned milliseconds) = 0;
    // Whether the user pressed Cancel.
    virtual bool stop_requested() const = 0;
    // The shell's "open" on a file with parameters in a directory, under the
    // rule for files from outside (platform/safe_open.h): false when the file
    // is not one that rule lets through.
    virtual bool shell_open(std::string_view file, std::string_view parameters, std::string_view directory) = 0;
    // A media-control command string and its reply.
    virtual std::string media_command(std::string_view command) = 0;
};

} // namespace installer
