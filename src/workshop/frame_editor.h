#pragma once
// The Vazere Zidirire's state: which frame is on screen, how it was
// reached and what the frame walk remembers between two frames. The main
// window owns one FrameEditor and hands it to every workshop function with
// the player it draws with; the playlist itself stays in the composer's
// main list, the only copy of the card.

#include "workshop/picture_cache.h"

#include "player/actor_table.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace workshop {

// The remembered hold line is kept in a buffer of this many characters.
inline constexpr std::size_t last_hold_capacity = 18;
inline constexpr std::string_view default_last_hold = ">delay 999 seconds";
inline constexpr std::string_view last_hold_key = "LastHold";
// The part of a hold line before its value.
inline constexpr std::string_view hold_prefix = ">delay ";

// NoSound's value that silences every sound of the workshop.
inline constexpr int no_sound_on = 8;

constexpr std::array<int, player::actor_count> no_pose_lines()
{
    std::array<int, player::actor_count> lines{};
    for (auto& l : lines) l = -1;
    return lines;
}

struct FrameEditor {
    // Index of the current frame's image line in the main list; -1 before
    // the first frame.
    int current_frame = -1;
    // Frame image lines counted by the last rebuild (the number of the frame
    // on screen); -1 while a rebuild from the top is prepared.
    int frame_number = 0;
    // Where the frame on screen ends: its last hold line, else where the
    // next frame begins (0 for a frame shown with nothing counted yet).
    int frame_end = 0;
    // The image line of the background the last rebuild reached; -1: none.
    int background_line = -1;
    // The hold line offered for a frame that has none (LastHold).
    std::string last_hold{default_last_hold};
    // Sounds and music named in a frame play when it is shown.
    bool play_frame_sounds = false;
    // The rebuild keeps the actors' pictures and repaints after every move
    // of a drawing actor.
    bool show_drawing = false;
    // The actor chosen on the stage, 1 to 20; 0: none.
    int selected_object = 0;
    // NoSound as the workshop sees it now (0, or no_sound_on); pacing
    // turns sounds on for a while without writing the setting.
    int no_sound = 0;
    // The index of the pose image line each actor shows; -1: none.
    std::array<int, player::actor_count> pose_line = no_pose_lines();
    // Pictures decoded for earlier frames, kept while their files stay the same.
    PictureCache pictures;
};

} // namespace workshop
