/*
 * Reads and writes the settings as profile text, with defaults and length limits taken from the
 * key, and fits a saved window rectangle to the screen.
 */
#include "shell/settings.h"

#include "platform/profile.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace shell::settings {

int read(const IntKey& k) { return platform::get_profile_int(section, k.key, k.fallback); }

std::string read(const TextKey& k) { return read(k, k.fallback); }

std::string read(const TextKey& k, std::string_view fallback)
{
    return platform::get_profile_string(section, k.key, fallback, k.max_chars);
}

bool write(const IntKey& k, int value)
{
    return platform::write_profile_string(section, k.key, std::to_string(value));
}

bool write(const TextKey& k, std::string_view value)
{
    return platform::write_profile_string(section, k.key, value);
}

std::string read_printer_device()
{
    return platform::get_profile_string(printer_section, printer_device.key, printer_device.fallback,
                                        printer_device.max_chars);
}

WindowRect read_window_rect()
{
    return {read(w_left), read(w_top), read(w_right), read(w_bottom)};
}

void write_window_rect(const WindowRect& r)
{
    write(w_left, r.left);
    write(w_top, r.top);
    write(w_right, r.right);
    write(w_bottom, r.bottom);
}

WindowRect held_to_screen(const WindowRect& r, int screen_width, int screen_height)
{
    const auto hold = [](std::int64_t start, std::int64_t end, std::int64_t screen) {
        // A negative size would put the clamp's upper bound below its lower one, which std::clamp
        // does not allow.
        screen = std::max<std::int64_t>(screen, 0);
        // An end before its start gives length 0.
        const std::int64_t length = std::clamp<std::int64_t>(end - start, 0, screen);
        // Moves the span without shortening it further: 1900 to 2400 on a screen of 1920 has
        // length 500, so it starts at 1420 and ends at 1920.
        start = std::clamp<std::int64_t>(start, 0, screen - length);
        return std::pair<int, int>{static_cast<int>(start), static_cast<int>(start + length)};
    };
    const auto [left, right] = hold(r.left, r.right, screen_width);
    const auto [top, bottom] = hold(r.top, r.bottom, screen_height);
    return {left, top, right, bottom};
}

} // namespace shell::settings
