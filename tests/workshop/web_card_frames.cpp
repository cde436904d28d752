// web_card_frames GIF DIR: the frames an animated GIF shows, as giflib reads
// it, each composed over the frames before it the way a browser shows them:
// an image's transparent pixels leave what is under them, and after its
// delay the image is left (disposal 0 and 1), cleared to the background
// colour (2) or taken back (3). Writes DIR/giflib-000.ppm, ... and
// DIR/giflib-frames.txt, a line per image: its delay in hundredths, left,
// top, width, height and disposal method. Exits 1 when giflib cannot read
// the file.

#include <gif_lib.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Rgb {
    unsigned char r = 0, g = 0, b = 0;
};

bool write_ppm(const std::string& path, int width, int height, const std::vector<Rgb>& pixels)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size() * 3));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: web_card_frames GIF DIR\n");
        return 2;
    }
    int error = 0;
    GifFileType* gif = DGifOpenFileName(argv[1], &error);
    if (!gif || DGifSlurp(gif) != GIF_OK) {
        std::fprintf(stderr, "giflib cannot read %s: %s\n", argv[1], GifErrorString(gif ? gif->Error : error));
        return 1;
    }
    const int width = gif->SWidth, height = gif->SHeight;
    Rgb background;
    if (gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount) {
        const GifColorType c = gif->SColorMap->Colors[gif->SBackGroundColor];
        background = {c.Red, c.Green, c.Blue};
    }
    std::vector<Rgb> canvas(static_cast<std::size_t>(width * height), background);
    std::ofstream frames(std::string(argv[2]) + "/giflib-frames.txt");
    int status = 0;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& d = image.ImageDesc;
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &control);
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        const std::vector<Rgb> before = canvas;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                const int cx = d.Left + x, cy = d.Top + y;
                if (index == control.TransparentColor || !map || index >= map->ColorCount) continue;
                if (cx < 0 || cy < 0 || cx >= width || cy >= height) continue;
                const GifColorType c = map->Colors[index];
                canvas[static_cast<std::size_t>(cy * width + cx)] = {c.Red, c.Green, c.Blue};
            }
        char name[64];
        std::snprintf(name, sizeof name, "/giflib-%03d.ppm", i);
        if (!write_ppm(argv[2] + std::string(name), width, height, canvas)) status = 1;
        frames << control.DelayTime << " " << d.Left << " " << d.Top << " " << d.Width << " " << d.Height << " "
               << control.DisposalMode << "\n";
        if (control.DisposalMode == DISPOSE_BACKGROUND) {
            for (int y = d.Top; y < d.Top + d.Height && y < height; ++y)
                for (int x = d.Left; x < d.Left + d.Width && x < width; ++x) canvas[static_cast<std::size_t>(y * width + x)] = background;
        } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
            canvas = before;
        }
    }
    DGifCloseFile(gif, &error);
    if (!frames) status = 1;
    return status;
}
