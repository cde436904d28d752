#pragma once
// The main window as benches and fuzz targets make it on the headless
// platform (started before it is made), with no procedure behind it, and
// the composer state that names it.

#include "composer/composer_state.h"
#include "resources/main_window.h"

#include "platform/window.h"

namespace test_support {

// A main window that answers nothing, and the composer state over it.
struct HeadlessCard {
    platform::Window window = platform::create_dialog(
        resources::carddlg(), [](platform::Window, const platform::Message&) { return platform::Result{0}; });
    composer::WindowMode mode;
    composer::ComposerState composer{mode};

    HeadlessCard() { composer.window = window; }
    ~HeadlessCard() { platform::destroy_window(window); }
    HeadlessCard(const HeadlessCard&) = delete;
    HeadlessCard& operator=(const HeadlessCard&) = delete;
};

} // namespace test_support
