/*
 * Builds a repeatable test picture on disk: palette and pixels follow from the seed alone, and
 * rows are written until one fails.
 */
#pragma once
// A 320 x 240 GIF of 256 colours written by giflib: smooth bands with some
// noise, as a drawn card picture might be; `seed` makes each its own.

#include <gif_lib.h>

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

inline bool write_banded_gif(const std::string& path, int seed)
{
    constexpr int width = 320, height = 240;
    int err = 0;
    GifFileType* g = EGifOpenFileName(path.c_str(), false, &err);
    if (!g) return false;
    std::vector<GifColorType> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[static_cast<std::size_t>(i)] = {static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i),
                                                static_cast<GifByteType>((i * 7 + seed) & 255)};
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    // Must come before the screen descriptor, because giflib writes the version header there.
    EGifSetGifVersion(g, true);
    bool ok = EGifPutScreenDesc(g, width, height, 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(g, 0, 0, width, height, false, nullptr) == GIF_OK;
    // giflib keeps its own copy of the map, so this one can go even if a descriptor failed.
    GifFreeMapObject(map);
    std::vector<GifPixelType> row(width);
    unsigned noise = static_cast<unsigned>(seed) * 2654435761u;
    for (int y = 0; ok && y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            // About one pixel in 16 is raised by 3. With seed 0 the first noise value is 12345,
            // whose top four bits are zero, so the first pixel is 0 + 0 + 3 = 3.
            row[static_cast<std::size_t>(x)] =
                static_cast<GifPixelType>(((x + seed) / 8 + y / 6 + ((noise >> 28) == 0 ? 3 : 0)) & 255);
        }
        ok = EGifPutLine(g, row.data(), width) == GIF_OK;
    }
    // The close stands first so that it also runs after a failed row.
    return EGifCloseFile(g, &err) == GIF_OK && ok;
}

} // namespace bench
