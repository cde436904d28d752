#include "workshop/move_recording.h"

#include "workshop/list_edit.h"

#include "composer/main_list.h"
#include "player/event_queue.h"
#include "player/player.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace workshop {

namespace {

// ">start N ..." where N is `n`.
bool is_start_of(std::string_view line, int n)
{
    constexpr std::string_view start = ">start";
    if (!line.starts_with(start)) return false;
    std::string_view rest = line.substr(start.size());
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    return error == std::errc{} && end != rest.data() && number == n;
}

std::string position_of(const player::Actor& a)
{
    return std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(a.zoom_x) + " " +
           std::to_string(a.zoom_y);
}

// The start line with its position replaced: what follows its first "at"
// goes, and the actor's position and zoom follow "at".
std::string rewritten_start(std::string line, const player::Actor& a)
{
    const std::size_t at = line.find("at");
    if (at != std::string::npos) line.resize(at + 2);
    else line += " at";
    return line + " " + position_of(a);
}

// The words a replaced move line keeps: from " next" on, else from " draw" on.
std::string kept_ending(std::string_view line)
{
    for (std::string_view word : {" next", " draw"}) {
        const std::size_t from = line.find(word);
        if (from != std::string_view::npos) return std::string(line.substr(from));
    }
    return {};
}

} // namespace

void record_move_line(Workshop& w)
{
    MouseEditing& m = w.commands.mouse;
    const int n = m.dragged_actor;
    if (n < 1 || n > player::last_actor) return;
    const player::Actor& a = w.player.actors.slot[static_cast<std::size_t>(n)];
    const std::string prefix = ">move " + std::to_string(n) + " ";
    int index = composer::get_selection(w.composer);
    std::string ending;

    if (!m.path_recording) {
        // The release: a plain move of the actor in this frame is replaced,
        // a start line of it gets the new position.
        const int hold = composer::find_line(w.composer, composer::FindMode::prefix, w.editor.current_frame, ">delay");
        for (int i = hold - 1; i >= w.editor.current_frame && i >= 0; --i) {
            const std::string line = composer::line_text(w.composer, i);
            if (line.starts_with(prefix)) {
                ending = kept_ending(line);
                composer::delete_line(w.composer, i);
                index = i;
                break;
            }
            if (is_start_of(line, n)) {
                const std::string start = rewritten_start(line, a);
                const int selected = composer::get_selection(w.composer);
                composer::delete_line(w.composer, i);
                insert_at(w.composer, i, start);
                composer::select_line(w.composer, selected);
                return;
            }
        }
    }

    const std::uint32_t now = player::read_clock();
    const std::int64_t elapsed = static_cast<std::int64_t>(now) - static_cast<std::int64_t>(m.last_point_time);
    std::int64_t spacing = path_point_spacing;
    if (a.flags & player::actor_flag::draw) {
        spacing = drawing_point_spacing;
        if (ending.find(" draw") == std::string::npos) ending += " draw";
    }
    // A clock that went back (past midnight) counts as a long pause, so a
    // path goes on being written after midnight.
    if (m.path_recording && elapsed >= 0 && elapsed <= spacing) return;
    m.last_point_time = now;
    const std::int64_t duration = m.path_recording && elapsed >= 0 && elapsed <= longest_point_duration ? elapsed : 0;

    insert_at(w.composer, index, prefix + position_of(a) + " " + std::to_string(duration) + ending);
    composer::select_line(w.composer, index + 1);
}

} // namespace workshop
