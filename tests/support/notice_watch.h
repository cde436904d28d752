#pragma once
// Counts the end-of-card notices (EXIT_DIALOG) the program shows on the Qt
// platform while the watch lives, and closes each with OK, so a test that
// ends a card is not held by the modal notice.

#include "test_timer.h"

#include "platform/window.h"

namespace test_support {

struct NoticeWatch {
    int notices = 0;
    TestTimer poll{[this] {
        if (const platform::Window d = platform::find_dialog_named("EXIT_DIALOG")) {
            ++notices;
            platform::send_message(d, platform::event::Command{platform::id::ok});
        }
        poll.start(50);
    }};
    NoticeWatch() { poll.start(50); }
};

} // namespace test_support
