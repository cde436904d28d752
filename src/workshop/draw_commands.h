#pragma once
// The Draw popup: drawing actors burnt into the background, draw tools
// picked from the tools playlist, and a tool's colour.

#include "workshop/workshop.h"

#include <string>
#include <string_view>

namespace workshop {

// The tools playlist's place under the program's folder.
inline constexpr std::string_view tools_folder = "TOOLS";
inline constexpr std::string_view tools_playlist = "DRAW_TLS.MRW";

void show_drawing(Workshop& w);    // 437
void pick_tool(Workshop& w);       // 438
void draw_in_place(Workshop& w);   // 443
void load_tools(Workshop& w);      // 439: from the program's folder
void tool_colour(Workshop& w);     // 440: the file dialog starts in the program's TOOLS folder

// The same with the program's folder given.
void load_tools_from(Workshop& w, std::string_view program_dir);
void tool_colour_in(Workshop& w, std::string_view program_dir);

// The TOOLS folder under `program_dir`, as the file system spells it.
std::string tools_dir(std::string_view program_dir);

} // namespace workshop
