#pragma once
// The stage: the background (actor 0), the actors in front of it drawn with
// a transparent colour and their zoom, and the text slots on top. Every
// paint composes the whole stage once, into the picture the window shows.
//
// Each actor keeps the picture it shows in the player's actor table
// (actors.slot[n].picture), so showing it again needs no copy. The window
// is reached through the player's StageWindow.

#include "codecs/picture.h"
#include "platform/geometry.h"
#include "platform/surface.h"

#include <optional>
#include <string_view>

namespace player {

class Player;

// The smallest client area a card's window is given: a card of a tiny
// picture still leaves the window's frame wide enough for its buttons (its
// close button among them). The stage stays at the client area's top-left
// corner, so click regions and coordinates are those of the picture; the
// rest of the window shows its background. The stage itself, and a frame
// rendered headless, keep the picture's size.
inline constexpr platform::Size smallest_stage_window{200, 80};

// The client area a window is given for a stage of `stage` pixels.
platform::Size stage_window_client(platform::Size stage);

// Attaches a new picture of `size` to actor n and invalidates what must be
// redrawn; for actor 0 the window is sized to it and centred.
void set_actor_picture(Player& p, int n, codecs::Picture picture, platform::Size size);

// Actor n shows the picture it has again, at its present position and zoom
// (an image-cache hit, or a >MOVE): its old and new areas are redrawn.
void reattach_actor_picture(Player& p, int n);

// The size the stage is composed at: the background's, or without one the
// size of the last background.
platform::Size stage_size(const Player& p);

// The frame editor's marks over the actors: a cross through each actor's
// centre, a corner mark at its top-left corner and the outline of the
// selected one; none while the selected actor draws. `region` is the click
// region being dragged, outlined on white. Played cards draw none.
struct StageMarks {
    bool shown = false;
    int selected_object = 0;
    std::optional<platform::Rect> region;
};

// Composes the stage into `target`, which must be stage_size(): the
// background (with the draw actors' trail in it), the draw actors, the other
// actors by number, then the text slots. Only `target` is written. False,
// drawing nothing, while the window is closing or the composer's list is on
// screen, or when `target` is not the stage's size.
bool compose_stage(Player& p, platform::Surface& target, const StageMarks& marks = {});

// Draws every draw actor into the background where it stands now: the
// trail. Called whenever an actor moves or shows a picture, so the trail
// holds each place it has been, whether the window painted in between or not.
void burn_trails(Player& p);

// Draws one picture onto `dst` with its top-left corner at (x, y), width x
// height. Actor 0 is copied as it is; other actors leave out the pixels of
// exactly their transparent colour, and a zoom widens the picture by zoom_x
// and zoom_y on each side (a negative size mirrors it).
void draw_actor(const Player& p, platform::Surface& dst, const codecs::Picture& picture, int x, int y, int width, int height,
                int n, int zoom_x, int zoom_y);

// Loads the first picture of an image file as actor n at (x, y) with a zoom.
void place_actor_file(Player& p, int n, std::string_view file_name, int x, int y, int zoom_x, int zoom_y);

// >TRANSPARENT, >MAXWIN and >TITLE: the text after the command word.
void transparent_command(Player& p, int thread, std::string_view arguments);
void maxwin_command(Player& p);
void title_command(Player& p, std::string_view arguments);

} // namespace player
