#pragma once
// What the frame editor remembers between two mouse messages: the drag
// under way (moving an actor by its centre mark or zooming it by its
// corner mark), whether the drag records a path, when its last point was
// written, and the region dragged for on click goto.

#include "composer/undo_history.h"

#include "platform/geometry.h"

#include <cstdint>
#include <memory>

namespace workshop {

enum class DragMode { none, move, zoom };
enum class RegionMode { off, armed, dragging };

struct MouseEditing {
    DragMode drag_mode = DragMode::none;
    // The actor being dragged, 1 to 20; 0: none.
    int dragged_actor = 0;
    // The actor's centre minus the pointer when it was grabbed (moving only).
    platform::Point grab{};
    // Every mouse move of the drag writes a move line.
    bool path_recording = false;
    // When a drag last wrote a move line (hundredths of a second since midnight).
    std::uint32_t last_point_time = 0;
    RegionMode click_region_mode = RegionMode::off;
    // The region's first corner (the press) and its other corner.
    platform::Point region_from{};
    platform::Point region_to{};
    // The lines one drag writes are one step of the list's undo history,
    // open from the press that grabbed an actor to the release.
    std::unique_ptr<composer::UndoStep> drag_step;
};

} // namespace workshop
