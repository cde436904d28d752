#pragma once
// A surface is a picture in memory: 32-bit pixels 0x00RRGGBB, rows top-down.
// Device bitmaps, the composed stage and the window's back buffer are all
// surfaces, so what is drawn headless is exactly what is shown on screen.

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace platform {

// Allocates pixels; a pixel made without a value is left as the memory had
// it (a surface about to be painted over whole need not be cleared first).
template <class T>
struct PixelAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = PixelAllocator<U>;
    };
    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) noexcept {}

    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// The tag of a surface whose every pixel the caller sets itself.
struct Unfilled {};

using Colour = std::uint32_t;   // 0x00RRGGBB

constexpr Colour rgb(unsigned r, unsigned g, unsigned b)
{
    return ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu);
}
constexpr unsigned red_of(Colour c) { return (c >> 16) & 0xFFu; }
constexpr unsigned green_of(Colour c) { return (c >> 8) & 0xFFu; }
constexpr unsigned blue_of(Colour c) { return c & 0xFFu; }

class Surface {
public:
    Surface() = default;
    Surface(int width, int height, Colour fill = 0)
        : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
          pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}
    // Pixels left unset: for a picture the caller fills in whole at once.
    Surface(int width, int height, Unfilled)
        : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
          pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }

    Colour* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Colour* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Colour at(int x, int y) const { return row(y)[x]; }
    void set(int x, int y, Colour c) { if (contains(x, y)) row(y)[x] = c; }

    using Pixels = std::vector<Colour, PixelAllocator<Colour>>;
    const Pixels& pixels() const { return pixels_; }
    Pixels& pixels() { return pixels_; }

    bool operator==(const Surface&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    Pixels pixels_;
};

} // namespace platform
