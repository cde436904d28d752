#pragma once
// The installer's main window: a painted background with an optional
// picture and two titles, the "Install to:" field with Install and Cancel,
// a status line and a progress bar. Creating it runs the script up to POP;
// Install runs the rest; the program ends when the window does.

#include "installer/install_host.h"
#include "installer/interpreter.h"

#include "platform/geometry.h"
#include "platform/messages.h"
#include "platform/surface.h"
#include "platform/text.h"

#include <optional>
#include <string>

namespace installer {

inline constexpr unsigned pump_timer = 1001;
// The exit code when there is no "install.dat" to run.
inline constexpr int missing_script_code = 2;

class InstallerWindow : public InstallHost {
public:
    // Unattended: nobody is at the window, so the input dialog is not asked
    // the same question twice (a second time is Cancel).
    explicit InstallerWindow(bool unattended = false);
    // Every status line is printed on stdout as well.
    void echo_status(bool echo) { echo_status_ = echo; }

    // Runs the installer on "install.dat" of the current directory and
    // returns the quit code, as a command's exit status: 0 when the script
    // ran to its end with nothing failed, 1 after any failure (a copy, a
    // refused line, an error that ended the script) or when the user
    // cancelled or closed the window, missing_script_code without a script.
    int run();

    // Called by the platform for the main window.
    platform::Result MAINWNDPROC(platform::Window w, const platform::Message& message);

    platform::Window window() const { return window_; }
    const Interpreter& interpreter() const { return interpreter_; }
    // The bar's frame and fill in client pixels, as they are drawn now.
    platform::Rect bar_frame() const;
    platform::Rect bar_fill() const;
    platform::Colour bar_colour() const { return bar_colour_; }

    // InstallHost.
    void set_background(platform::Colour colour) override;
    void set_title_colour(platform::Colour colour) override;
    void set_title(int which, std::string_view text, int x, int y) override;
    void place_window(int n, int width, int height) override;
    void put_field(std::string_view value, std::string_view label) override;
    bool show_picture(std::string_view script_path, int x, int y) override;
    void repaint() override;
    void hide_controls() override;
    void show_bar(std::uint32_t total_kb, platform::Colour colour) override;
    void progress(std::uint32_t installed_kb) override;
    void release_bar() override {}
    void set_status(std::string_view text) override;
    void pop() override {}
    std::optional<std::uint64_t> copy_file(std::string_view target, std::string_view source) override;
    void choose_group(std::string_view proposed, GroupChoice& choice) override;
    bool add_program_item(const GroupChoice& choice, std::string_view command_line, std::string_view caption,
                          std::string_view icon_path) override;
    std::string register_file_type(std::string_view type, std::string_view description,
                                   std::string_view program_path, std::string_view arguments) override;
    bool ask_input(std::string_view caption, std::string_view prompt, std::string& buffer) override;
    void pump(unsigned milliseconds) override;
    bool stop_requested() const override { return stop_; }
    bool shell_open(std::string_view file, std::string_view parameters, std::string_view directory) override;
    std::string media_command(std::string_view command) override;

private:
    void init(platform::Window w);
    void install_pressed();
    void finish(int quit_code);
    int outcome_code() const;
    void paint(platform::Surface& surface);
    void draw_progress(platform::Surface& surface) const;
    void draw_frame(platform::Surface& surface) const;
    void redraw_bar();

    struct Title {
        std::string text;
        int x = 0;
        int y = 0;
    };

    bool unattended_;
    bool echo_status_ = false;
    Interpreter interpreter_;
    platform::Window window_;
    platform::Size base_units_;
    platform::Colour background_ = platform::rgb(255, 255, 255);
    platform::Colour title_colour_ = platform::rgb(0, 0, 0);
    platform::Colour bar_colour_ = platform::rgb(0, 0, 255);
    Title titles_[2];
    std::optional<platform::Surface> picture_;
    platform::Point picture_at_;
    bool bar_visible_ = false;
    bool frame_once_ = false;
    std::uint32_t installed_kb_ = 0;
    std::uint32_t bar_total_ = 1;
    bool running_ = false;
    bool stop_ = false;
    bool closed_ = false;
    bool pumping_ = false;
    int quit_code_ = 0;
    std::string last_question_;
};

// The fonts of the titles and of the status line.
platform::Font title_font();
platform::Font status_font();

} // namespace installer
