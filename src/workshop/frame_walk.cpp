// The frame walk: scanning a frame, replaying the list up to its end and
// putting what stands on the stage then into the player's actor slots.

#include "workshop/frame_walk.h"

#include "workshop/frame_lines.h"
#include "workshop/frame_sound.h"
#include "workshop/list_edit.h"
#include "workshop/missing_hold.h"

#include "composer/line_classes.h"

#include "player/actors.h"
#include "player/player.h"
#include "player/player_reset.h"
#include "player/stage.h"
#include "player/text_messages.h"

#include "language/expression.h"
#include "language/letter_case.h"
#include "language/words.h"

#include "platform/file.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace workshop {

namespace {

// The web walk covers the first lines of a card only.
constexpr int web_line_limit = 999;

bool starts_with(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

// The main list's lines as a walk reads them: taken once, and again after
// the walk itself changed the list (a hold inserted, moves reordered by
// the web sink), so that a replay reads each line without going through
// the list box.
class Lines {
public:
    // The web walk reads its own copy of the list where it lies, so that
    // what its sink reorders there is read on and the list stays as it is.
    explicit Lines(const composer::ComposerState& composer, const std::vector<std::string>* copy = nullptr)
        : composer_(composer), copy_(copy)
    {
        reload();
    }
    void reload()
    {
        if (!copy_) text_ = all_lines(composer_);
    }
    int count() const { return static_cast<int>(lines().size()); }
    const std::string& at(int i) const { return lines()[static_cast<std::size_t>(i)]; }

    // The index of the first line equal to `line`, letter case ignored; -1 when none.
    int find_equal(std::string_view line) const
    {
        for (int i = 0; i < count(); ++i)
            if (language::same_ignoring_case(at(i), line)) return i;
        return -1;
    }

private:
    const std::vector<std::string>& lines() const { return copy_ ? *copy_ : text_; }

    const composer::ComposerState& composer_;
    const std::vector<std::string>* copy_ = nullptr;
    std::vector<std::string> text_;
};

std::int16_t clamp16(std::int32_t v)
{
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, INT16_MIN, INT16_MAX));
}

struct ScanResult {
    int next = 0;
    int end = -1;           // the last hold line met; -1: none
    bool unclosed = false;  // the list ended inside a definition block
};

ScanResult scan_frame(FrameStage& stage, const Lines& lines, int start, WalkMode mode)
{
    ScanResult result;
    player::Player& p = stage.player;
    const int count = lines.count();
    bool inside = false;
    int i = std::max(start + 1, 0);
    for (; i < count; ++i) {
        const std::string& line = lines.at(i);
        if (opens_block(line)) inside = true;
        else if (closes_block(line)) inside = false;
        if (!inside && composer::is_image_line(line)) break;
        if (mode == WalkMode::release && is_text_line(line)) {
            const int slot = static_cast<int>(language::evaluate(word_of(line, 1), p.variables));
            if (slot >= 0 && slot < player::text_slot_count) p.text_slots.slot[static_cast<std::size_t>(slot)].text.clear();
        } else if (mode == WalkMode::show) {
            if (is_hold_line(line)) {
                select_line(stage.composer, i);
                result.end = i;
            } else if (is_text_line(line)) {
                std::string_view rest = line;
                language::next_word(rest);
                player::set_text_slot(p, rest, 0);
            } else if (stage.editor.play_frame_sounds && stage.editor.no_sound != no_sound_on) {
                const std::string first = word_of(line, 0);
                if (!first.empty() && first[0] != '>' && platform::file_exists(first)) play_frame_sound(first);
            }
        }
    }
    result.next = i;
    result.unclosed = inside && i >= count;
    return result;
}

// Rebuilds the stage by replaying lines 0 to end - 1.
class Replay {
public:
    Replay(FrameStage& stage, Lines& lines, bool web)
        : stage_(stage), editor_(stage.editor), p_(stage.player), lines_(lines), web_(web)
    {
    }

    // False when the web sink ended the walk.
    bool run(int end)
    {
        bool inside = false;
        for (int i = 0; i < end && i < lines_.count(); ++i) {
            // The line is not used once a web sink may have changed the list.
            const std::string& line = lines_.at(i);
            if (opens_block(line)) inside = true;
            else if (closes_block(line)) inside = false;
            if (inside) continue;
            if (web_) stage_.web->line(i);
            if (!replay_line(i, line)) return false;
        }
        return true;
    }

private:
    player::Actor& slot(int n) { return p_.actors.slot[static_cast<std::size_t>(n)]; }
    int value(std::string_view word) { return static_cast<int>(language::evaluate(word, p_.variables)); }

    bool replay_line(int index, const std::string& line)
    {
        if (composer::is_image_line(line)) {
            ++editor_.frame_number;
            editor_.background_line = index;
            if (web_) return stage_.web->picture({WebPictureKind::background, line, 0, 0, index, false, 0});
            return true;
        }
        const std::string word = word_of(line, 0);
        if (language::same_ignoring_case(word, ">clearall")) {
            clear_all(p_, editor_);
            return true;
        }
        if (web_ && language::same_ignoring_case(word, ">simultaneous")) {
            stage_.web->simultaneous(index);
            lines_.reload();
            return true;
        }
        if (language::same_ignoring_case(word, ">move")) return replay_move(index, line);
        if (language::same_ignoring_case(word, ">start")) return replay_start(index, line);
        return true;
    }

    bool replay_move(int index, std::string_view line)
    {
        std::string_view rest = line;
        language::next_word(rest);
        const int n = value(language::next_word(rest));
        if (!player::is_actor_slot(n)) return true;
        const bool draw = has_word(rest, "draw");
        player::Actor& a = slot(n);
        if (draw)
            a.flags |= player::actor_flag::draw;
        else
            a.flags &= static_cast<std::uint8_t>(~player::actor_flag::draw);
        if (n == 0) return true;

        const int x = value(language::next_word(rest));
        const int y = value(language::next_word(rest));
        const int zx = value(language::next_word(rest));
        const int zy = value(language::next_word(rest));
        a.left = clamp16(a.left + x - a.x);
        a.right = clamp16(a.right + x - a.x);
        a.top = clamp16(a.top + y - a.y);
        a.bottom = clamp16(a.bottom + y - a.y);
        a.x = clamp16(x);
        a.y = clamp16(y);
        a.zoom_x = clamp16(zx);
        a.zoom_y = clamp16(zy);

        if (has_word(rest, "next")) {
            int cursor = editor_.pose_line[static_cast<std::size_t>(n)];
            if (has_word(rest, "loop")) {
                std::string_view label = text_after_word(rest, "loop");
                cursor = lines_.find_equal(language::next_word(label));
            }
            return advance_pose(n, cursor, index, draw);
        }
        const int pose = editor_.pose_line[static_cast<std::size_t>(n)];
        if (web_) {
            if (pose < 0) return true;
            return stage_.web->picture({WebPictureKind::pose, lines_.at(pose), a.x, a.y, index, draw, n});
        }
        if (draw && editor_.show_drawing) player::reattach_actor_picture(p_, n);
        return true;
    }

    bool replay_start(int index, std::string_view line)
    {
        std::string_view rest = line;
        language::next_word(rest);
        const int n = value(language::next_word(rest));
        // Only actors 1 to 20 start; other numbers are no actor's.
        if (n < 1 || n > player::last_actor) return true;
        const std::string name(language::next_word(rest));
        p_.actors.highest = std::max(p_.actors.highest, n);
        const int cursor = lines_.find_equal(">actor " + name);
        player::Actor& a = slot(n);
        int x = 0, y = 0, zx = 0, zy = 0;
        if (has_word(rest, "at")) {
            std::string_view place = text_after_word(rest, "at");
            x = value(language::next_word(place));
            y = value(language::next_word(place));
            zx = value(language::next_word(place));
            zy = value(language::next_word(place));
        }
        a.x = clamp16(x);
        a.y = clamp16(y);
        a.zoom_x = clamp16(zx);
        a.zoom_y = clamp16(zy);
        return advance_pose(n, cursor, index, false);
    }

    // Shows the pose after line `cursor` in actor n: the next image line,
    // a ">repeat" line going back to the first pose of its group once.
    bool advance_pose(int n, int cursor, int index, bool draw)
    {
        if (cursor < 0) return true;
        bool repeated = false;
        for (int i = cursor + 1; i < lines_.count();) {
            const std::string& line = lines_.at(i);
            if (composer::is_image_line(line)) {
                editor_.pose_line[static_cast<std::size_t>(n)] = i;
                player::Actor& a = slot(n);
                if (web_) return stage_.web->picture({WebPictureKind::pose, line, a.x, a.y, index, draw, n});
                if (editor_.show_drawing) place_picture(stage_, n, line);
                return true;
            }
            if (starts_with(line, ">repeat")) {
                if (repeated) return true;
                repeated = true;
                int j = i - 1;
                while (j >= 0) {
                    const std::string& above = lines_.at(j);
                    if (starts_with(above, ">") && !starts_with(above, ">d") && !starts_with(above, ">move ")) break;
                    --j;
                }
                i = j + 1;
                continue;
            }
            ++i;
        }
        return true;
    }

    FrameStage& stage_;
    FrameEditor& editor_;
    player::Player& p_;
    Lines& lines_;
    bool web_;
};

// The background's and the actors' pictures as the replay left them.
void show_pictures(FrameStage& stage, const Lines& lines)
{
    FrameEditor& editor = stage.editor;
    player::Player& p = stage.player;
    editor.pictures.begin_show();
    // With show_drawing the background on the stage keeps the trails just
    // burnt into it; it is loaded only when the stage has none.
    const bool keep_background = editor.show_drawing && p.actors.slot[0].shows_picture();
    if (!keep_background && editor.background_line >= 0 && editor.background_line < lines.count())
        place_picture(stage, 0, lines.at(editor.background_line));
    if (!editor.show_drawing) {
        for (int n = 1; n <= p.actors.highest; ++n) {
            const int pose = editor.pose_line[static_cast<std::size_t>(n)];
            if (pose >= 0 && pose < lines.count()) place_picture(stage, n, lines.at(pose));
        }
    }
    editor.pictures.forget_unused();
}

// Show mode: the frame whose image line is at `start`.
int show_frame(FrameStage& stage, Lines& lines, int start, bool pictures)
{
    FrameEditor& editor = stage.editor;
    player::Player& p = stage.player;
    const ScanResult scan = scan_frame(stage, lines, start, WalkMode::show);
    if (scan.unclosed) return 0;
    int end = scan.end;
    if (end < 0) {
        // Without a hold line the frame ends where the next one begins: asked
        // for after a frame was shown, else shown as it stands.
        end = scan.next;
        if (editor.frame_number > 0 && stage.ask_missing_hold) {
            const int hold = ask_missing_hold(stage.composer, editor, scan.next);
            if (hold >= 0) {
                end = hold;
                lines.reload();
            }
        }
    }
    editor.frame_end = end;

    if (!editor.show_drawing) {
        editor.pictures.take_back(p);
        player::clear_actors(p, 0, player::last_actor, 2);
        editor.pose_line = no_pose_lines();
    } else {
        p.actors.highest = 0;
    }
    player::player_reset(p, false);
    editor.frame_number = 0;
    editor.background_line = -1;

    Replay(stage, lines, false).run(end);
    if (pictures) show_pictures(stage, lines);
    set_frame_counters(stage);
    return scan.next;
}

int step_frames(FrameStage& stage, Lines& lines, int start, bool pictures)
{
    const ScanResult scan = scan_frame(stage, lines, start, WalkMode::step);
    if (scan.unclosed || scan.next >= lines.count()) return start;
    show_frame(stage, lines, scan.next, pictures);
    return scan.next;
}

int web_walk(FrameStage& stage, int start)
{
    if (!stage.web) return start;
    FrameEditor& editor = stage.editor;
    player::Player& p = stage.player;
    editor.pictures.take_back(p);
    player::clear_actors(p, 0, player::last_actor, 2);
    editor.pose_line = no_pose_lines();
    player::player_reset(p, false);
    editor.frame_number = 0;
    editor.background_line = -1;
    Lines lines(stage.composer, stage.web_lines);
    Replay(stage, lines, true).run(std::min(lines.count(), web_line_limit));
    return start;
}

} // namespace

void clear_all(player::Player& p, FrameEditor& editor)
{
    player::clear_actors(p, 1, std::max(p.actors.highest, 1), 1);
    p.text_slots.clear();
    p.actors.highest = 0;
    for (int n = 1; n <= player::last_actor; ++n) editor.pose_line[static_cast<std::size_t>(n)] = -1;
    p.window.invalidate();
}

void place_picture(FrameStage& stage, int n, const std::string& file)
{
    player::Player& p = stage.player;
    player::Actor& a = p.actors.slot[static_cast<std::size_t>(n)];
    const int x = a.x, y = a.y, zx = a.zoom_x, zy = a.zoom_y;
    const std::uint8_t draw = a.flags & player::actor_flag::draw;
    PictureCache& cache = stage.editor.pictures;
    // As place_actor_file places a picture it decodes.
    const auto install = [&](codecs::Picture picture, platform::Size size) {
        player::clear_actors(p, n, n, 0);
        a.flags = static_cast<std::uint8_t>(player::actor_flag::running | draw);
        a.x = static_cast<std::int16_t>(x);
        a.y = static_cast<std::int16_t>(y);
        a.zoom_x = static_cast<std::int16_t>(zx);
        a.zoom_y = static_cast<std::int16_t>(zy);
        player::set_actor_picture(p, n, std::move(picture), size);
    };
    // Drawing actors change the pictures they draw into: nothing is kept then.
    if (!stage.editor.show_drawing) {
        if (CachedPicture* kept = cache.find(file)) {
            if (kept->picture.has_bitmap()) {
                install(std::move(kept->picture), kept->size);
                PictureCache::lend(*kept, p, n);
                return;
            }
            if (const codecs::Picture* shown = PictureCache::lent_picture(*kept, p)) {
                const bool same_slot = kept->lent_slot == n;
                install(*shown, kept->size);
                if (same_slot) PictureCache::lend(*kept, p, n);
                return;
            }
        }
    }
    player::place_actor_file(p, n, file, x, y, zx, zy);
    a.flags |= draw;
    ++cache.decode_count;
    if (!stage.editor.show_drawing && a.shows_picture())
        cache.add(file, {a.picture.bitmap.width(), a.picture.bitmap.height()}, p, n);
}

int walk_frames(FrameStage& stage, int start, WalkMode mode)
{
    // The web walk reads its own lines (a copy, when it is given one).
    if (mode == WalkMode::web) return web_walk(stage, start);
    Lines lines(stage.composer);
    switch (mode) {
    case WalkMode::step: return step_frames(stage, lines, start, true);
    case WalkMode::show: return show_frame(stage, lines, start, true);
    case WalkMode::release: {
        const ScanResult scan = scan_frame(stage, lines, start, WalkMode::release);
        return scan.unclosed ? 0 : scan.next;
    }
    case WalkMode::web: return web_walk(stage, start);
    }
    return start;
}

int previous_frame(FrameStage& stage, int index)
{
    const Lines lines(stage.composer);
    for (int i = std::min(index, lines.count()) - 1; i >= 0; --i) {
        const std::string& line = lines.at(i);
        if (starts_with(line, ">end")) return walk_frames(stage, i, WalkMode::step);
        if (starts_with(line, ">delay")) {
            select_line(stage.composer, i);
            continue;
        }
        if (composer::is_image_line(line)) {
            walk_frames(stage, i, WalkMode::show);
            return i;
        }
    }
    return walk_frames(stage, -1, WalkMode::step);
}

void go_to_frame(FrameStage& stage, int n)
{
    FrameEditor& editor = stage.editor;
    editor.pictures.take_back(stage.player);
    clear_all(stage.player, editor);
    editor.frame_number = -1;
    editor.current_frame = -1;
    // Only the frame reached is decoded: the frames stepped over on the
    // way leave nothing on screen.
    Lines lines(stage.composer);
    int before = 0;
    do {
        before = editor.frame_number;
        editor.current_frame = step_frames(stage, lines, editor.current_frame, false);
    } while (editor.frame_number < n && editor.frame_number != before);
    if (editor.current_frame >= 0) show_pictures(stage, lines);
}

void set_frame_counters(FrameStage& stage)
{
    if (!stage.menu) return;
    const FrameEditor& editor = stage.editor;
    platform::set_menu_item_text(stage.menu, 411, std::to_string(editor.frame_number));
    platform::set_menu_item_text(stage.menu, 410, word_of(line_text(stage.composer, editor.frame_end), 1) + "sec");
    if (stage.window) platform::draw_menu_bar(stage.window);
}

} // namespace workshop
