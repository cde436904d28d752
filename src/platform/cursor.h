#pragma once
// The mouse cursor.

#include "platform/geometry.h"

namespace platform {

enum class Cursor { arrow, wait, cross, ibeam, hand, size_all };

// Sets the cursor shown over the program's windows; returns the one before.
Cursor set_cursor(Cursor cursor);
Cursor current_cursor();

// The cursor's position in screen pixels (headless: where the script last
// moved the mouse).
Point cursor_position();

// The hourglass while a long job runs, put back when this goes.
class WaitCursor {
public:
    WaitCursor() : before_(set_cursor(Cursor::wait)) {}
    ~WaitCursor() { set_cursor(before_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Cursor before_;
};

} // namespace platform
