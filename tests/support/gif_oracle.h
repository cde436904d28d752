#pragma once
// A GIF file read whole by giflib (DGifSlurp), the outside reader tests
// judge our GIF output with: its images, their graphic control blocks and
// the application blocks before them. Link giflib (`gif`) to use it.

#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <string>

namespace test_support {

struct SlurpedGif {
    std::unique_ptr<GifFileType, void (*)(GifFileType*)> gif{nullptr, [](GifFileType* g) {
                                                                 int error = 0;
                                                                 DGifCloseFile(g, &error);
                                                             }};
    // 0 when giflib could not read the file whole.
    int count() const { return gif ? gif->ImageCount : 0; }
    const SavedImage& image(int i) const { return gif->SavedImages[i]; }
    // Image i's graphic control block (no transparency when it has none).
    GraphicsControlBlock control(int i) const
    {
        GraphicsControlBlock g{};
        g.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif.get(), i, &g);
        return g;
    }
    // The "NETSCAPE2.0" application blocks before any image.
    int looping_blocks() const
    {
        int n = 0;
        for (int i = 0; i < count(); ++i)
            for (int k = 0; k < image(i).ExtensionBlockCount; ++k) {
                const ExtensionBlock& b = image(i).ExtensionBlocks[k];
                if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                    std::equal(b.Bytes, b.Bytes + 11, "NETSCAPE2.0"))
                    ++n;
            }
        return n;
    }
};

inline SlurpedGif slurp_gif(const std::string& path)
{
    SlurpedGif s;
    int error = 0;
    s.gif.reset(DGifOpenFileName(path.c_str(), &error));
    if (s.gif && DGifSlurp(s.gif.get()) != GIF_OK) s.gif.reset();
    return s;
}

} // namespace test_support
