#pragma once
// The program's settings: WIN.INI section "Mirawen", one entry per key with
// its default and the most characters a reader takes. Numbers are stored as
// decimal text. Readers cut a longer value to the limit, as the fixed-size
// buffers of the program always did.

#include <cstddef>
#include <string>
#include <string_view>

namespace shell::settings {

inline constexpr std::string_view section = "Mirawen";

struct IntKey {
    std::string_view key;
    int fallback;
};

struct TextKey {
    std::string_view key;
    std::string_view fallback;
    std::size_t max_chars;
};

// Composer window rectangle, screen pixels.
inline constexpr IntKey w_left{"w_left", 40};
inline constexpr IntKey w_top{"w_top", 10};
inline constexpr IntKey w_right{"w_right", 507};
inline constexpr IntKey w_bottom{"w_bottom", 460};
// 0 or 8; 8 silences the composer's frame sounds / turns thumbnails off.
inline constexpr IntKey no_sound{"NoSound", 0};
inline constexpr IntKey no_thumbs{"NoThumbs", 0};

// Base name of the last card, read into a 20-byte buffer at start.
inline constexpr TextKey last_card{"LastCard", "", 19};
// Longest path kept. Paths are not cut to the old 127-character buffers:
// a cut path names another directory or file.
inline constexpr std::size_t max_path_chars = 4095;

// Last working directory; the caller supplies the current one as default.
inline constexpr TextKey last_dir{"LastDir", "", max_path_chars};
// The hold line offered for a frame without a delay (19-byte buffer).
inline constexpr TextKey last_hold{"LastHold", ">delay 999 seconds", 18};
// Name of the card being edited; read into a 256-byte buffer.
inline constexpr TextKey open_card{"OpenCard", "", 255};
inline constexpr TextKey midi_status{"MidiStatus", "", 255};
// Written by the installer; a value suppresses the end-of-card notice.
inline constexpr TextKey installed{"Installed", "", 255};

// The default printer: key "device" of section "windows",
// "name,driver,port", default ",,,".
inline constexpr std::string_view printer_section = "windows";
inline constexpr TextKey printer_device{"device", ",,,", 255};

int read(const IntKey& k);
std::string read(const TextKey& k);
// The same key with another default (LastDir defaults to the current directory).
std::string read(const TextKey& k, std::string_view fallback);
bool write(const IntKey& k, int value);
bool write(const TextKey& k, std::string_view value);

std::string read_printer_device();

// The saved composer rectangle. It is applied only when it is more than
// 100 pixels high; a lower one is treated as never saved.
struct WindowRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const WindowRect&) const = default;
};
inline constexpr int min_rect_height = 100;
inline bool rect_usable(const WindowRect& r) { return r.height() > min_rect_height; }

WindowRect read_window_rect();
void write_window_rect(const WindowRect& r);

// A saved rectangle held to a screen of `screen_width` by `screen_height`:
// no wider or higher than the screen (a hand-edited 100 000 would ask for
// gigabytes of window), and moved so that all of it is on the screen. A
// rectangle of no width keeps none. Sums are taken in 64 bits, so extreme
// values cannot overflow.
WindowRect held_to_screen(const WindowRect& r, int screen_width, int screen_height);

} // namespace shell::settings
