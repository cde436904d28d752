#pragma once
// One scene drawn the same way on both platforms: a colour-keyed bitmap
// zoomed and mirrored over a background, a line, and bold serif text.
#include "platform/surface.h"

inline constexpr int scene_width = 160;
inline constexpr int scene_height = 120;

void draw_scene(platform::Surface& s);
