#pragma once
// The one way the player reaches the window it plays on: the window above
// it (the shell's main window) implements this and hands it to the player.
// The player asks what the window shows, asks for repaints, sizes and
// moves the stage, sets the caption, and asks for the end of play or a
// print; it never calls the shell itself.

#include "platform/geometry.h"
#include "platform/messages.h"
#include "platform/window.h"

#include <string_view>

namespace player {

class StageWindow {
public:
    virtual ~StageWindow() = default;

    // The window's handle: the player's timers run on it.
    virtual platform::Window handle() const = 0;

    // The composer's list is on screen: no stage is shown and no thread runs.
    virtual bool shows_list() const = 0;
    // The frame editor is on screen: it shows the stage as it edits it, and
    // no thread runs.
    virtual bool shows_frame_editor() const = 0;

    // Marks all of the stage, or an area of it, to be painted again later.
    virtual void invalidate() = 0;
    virtual void invalidate(const platform::Rect& area) = 0;
    // Paints what is marked now.
    virtual void update() = 0;

    // Where the window stands on the screen, and its client area.
    virtual platform::Rect outer_rect() const = 0;
    virtual platform::Rect client_rect() const = 0;
    // Moves and sizes the window (outer rectangle).
    virtual void move(const platform::Rect& outer, bool repaint) = 0;
    // Minimises, maximises or restores the window.
    virtual void show(platform::Show how) = 0;

    virtual void set_title(std::string_view caption) = 0;

    // The card ended: the close path (the composer, or the end of the program).
    virtual void close() = 0;
    // The stage on the default printer (>PRINT).
    virtual void print() = 0;
};

// A stage window over a platform window, for everything but closing and
// printing, which only the window's owner knows how to do.
class PlatformStageWindow : public StageWindow {
public:
    explicit PlatformStageWindow(platform::Window window = {}) : window_(window) {}
    void attach(platform::Window window) { window_ = window; }

    platform::Window handle() const override { return window_; }
    void invalidate() override;
    void invalidate(const platform::Rect& area) override;
    void update() override;
    platform::Rect outer_rect() const override;
    platform::Rect client_rect() const override;
    void move(const platform::Rect& outer, bool repaint) override;
    void show(platform::Show how) override;
    void set_title(std::string_view caption) override;

protected:
    platform::Window window_;
};

} // namespace player
