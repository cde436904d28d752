// The web card: the frame walk's pictures handed to the web card writer.

#include "workshop/web_walk.h"

#include "workshop/actor_lines.h"
#include "workshop/frame_lines.h"

#include "cardfile/build_card.h"
#include "cardfile/include_file.h"
#include "language/expression.h"
#include "language/letter_case.h"
#include "player/player.h"

#include "platform/file.h"
#include "platform/message_box.h"

#include <algorithm>
#include <map>
#include <span>

namespace workshop {

namespace {

constexpr int actor_numbers = 20;
// Stands between a move line's own text and its start time while reorder_simultaneous works, and
// is cut off again before it returns.
constexpr std::string_view start_mark = "t=";

// A picture the web card can take is named as a GIF file in upper case:
// the third character from the end of its name is "G".
bool named_as_gif(std::string_view name) { return name.size() >= 3 && name[name.size() - 3] == 'G'; }

// A name starting with a slash is taken as a full path. Otherwise base "cards" and name "A.GIF"
// give "cards/A.GIF".
std::string source_path(std::string_view base_dir, std::string_view name)
{
    if (base_dir.empty() || name.empty() || name[0] == '/' || name[0] == '\\') return std::string(name);
    return std::string(base_dir) + "/" + std::string(name);
}

// Passes the walk's pictures to the GIF writer and remembers why the walk ended. It holds
// references to the stage, lines, request and writer, which must all outlive it.
class WebCardSink final : public WebSink {
public:
    WebCardSink(FrameStage& stage, std::vector<std::string>& lines, const WebCardRequest& request,
                codecs::WebCardWriter& writer)
        : stage_(stage), lines_(lines), request_(request), writer_(writer), code_(request.codes.normal)
    {
    }

    // Changes only where picture returns false, so a walk that runs to its end leaves it at built.
    WebCardResult result = WebCardResult::built;

    // Without this reset the code of a drawing move would carry over to the pictures of later
    // lines.
    void line(int) override { code_ = request_.codes.normal; }

    // Sorts the same vector the walk is reading through the stage's web_lines, so the walk meets
    // the lines in their new order.
    void simultaneous(int index) override { reorder_simultaneous(lines_, index, stage_.player.variables); }

    bool picture(const WebPicture& picture) override
    {
        const std::string& name = picture.path;
        if (!named_as_gif(name)) {
            platform::message_box(not_in_gif_animation_text, name, platform::box::ok | platform::box::icon_exclamation);
            result = WebCardResult::stopped;
            return false;
        }
        if (picture.kind == WebPictureKind::background) {
            // A background is emitted when the frame's differs from the last one.
            if (language::same_ignoring_case(name, last_background_)) return true;
            last_background_ = name;
        }
        if (picture.draw) code_ = request_.codes.draw;
        const std::string* bytes = load(name);
        if (!bytes) {
            platform::message_box(cardfile::error_opening_file, name, platform::box::ok);
            result = WebCardResult::failed;
            return false;
        }
        // The delay must fit 16 bits: 70000 becomes 65535 and a negative delay becomes 0.
        const int delay = std::clamp(gif_frame_delay(lines_, picture.line), 0, 0xFFFF);
        const codecs::WebPlacement where{picture.left, picture.top, static_cast<std::uint16_t>(delay), code_};
        // Handed over as a callback, so the question comes up only if the writer calls for it and
        // the request holds no answer.
        const auto ask_looping = [this] {
            if (request_.looping) return *request_.looping;
            return platform::message_box(looping_question, "Vorlin", platform::box::yes_no | platform::box::icon_question) ==
                   platform::Answer::yes;
        };
        const auto data = std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
        switch (writer_.add_picture(data, where, ask_looping)) {
        case codecs::WebStatus::written: return true;
        case codecs::WebStatus::too_complex:
            platform::message_box(cardfile::gif_too_complex, name, platform::box::ok);
            break;
        case codecs::WebStatus::no_colour_table:
            platform::message_box(no_colour_table_text, name, platform::box::ok | platform::box::icon_exclamation);
            break;
        case codecs::WebStatus::write_failed:
            platform::message_box(cardfile::unable_to_write_text, request_.output, platform::box::ok | platform::box::icon_exclamation);
            break;
        }
        // The failing statuses all break out to here; a written picture has already returned true.
        result = WebCardResult::failed;
        return false;
    }

private:
    // A file is read once per web card, however often its picture is shown.
    const std::string* load(const std::string& name)
    {
        const std::string key = source_path(request_.base_dir, name);
        if (const auto it = files_.find(key); it != files_.end()) return &it->second;
        platform::File in = platform::File::open_read(key);
        if (!in) return nullptr;
        // Read in one piece of the size the file has now; a file that
        // changes meanwhile is taken as far as it was read.
        std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(in.size(), 0)), '\0');
        bytes.resize(in.read(bytes.data(), bytes.size()));
        // Map entries stay where they are when others are added, so the pointer remains good for
        // the life of the sink.
        return &files_.emplace(key, std::move(bytes)).first->second;
    }

    FrameStage& stage_;
    std::vector<std::string>& lines_;
    const WebCardRequest& request_;
    codecs::WebCardWriter& writer_;
    std::uint8_t code_;
    std::string last_background_;   // empty when the walk starts
    std::map<std::string, std::string, std::less<>> files_;
};

// The stage reads the copy and feeds the sink for one walk, and is given
// back as it was.
class WebMode {
public:
    // The members take the stage's old sink and lines before the body replaces them.
    WebMode(FrameStage& stage, WebSink& sink, const std::vector<std::string>& lines)
        : stage_(stage), sink_(stage.web), lines_(stage.web_lines)
    {
        stage.web = &sink;
        stage.web_lines = &lines;
    }
    // Runs on every way out of the block, an exception included, so the stage is not left pointing
    // at a sink and lines that are gone.
    ~WebMode()
    {
        stage_.web = sink_;
        stage_.web_lines = lines_;
    }
    // A copy would put the old values back a second time, perhaps over a newer sink.
    WebMode(const WebMode&) = delete;
    WebMode& operator=(const WebMode&) = delete;

private:
    FrameStage& stage_;
    WebSink* sink_;
    const std::vector<std::string>* lines_;
};

bool is_move(std::string_view line) { return line.substr(0, 5) == ">move"; }

// The start time a placed move line carries; -1 when it carries none.
int start_mark_value(std::string_view line)
{
    // Reads the digits after the last mark: "t=12" gives 12. The -1 for no mark tells a move still
    // to be placed from one that starts at 0.
    const std::size_t at = line.rfind(start_mark);
    if (at == std::string_view::npos) return -1;
    int value = 0;
    for (const char c : line.substr(at + start_mark.size())) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

// Merges the actors' moves up to the next hold line by start time, where an actor's move starts
// when its previous one ends. Take two moves of actor 1 and then one of actor 2, each lasting 5.
// Actor 1's get starts 0 and 5; actor 2's gets 0 and goes before the one at 5. The order becomes
// 1, 2, 1. Without a hold line the list stays as it is.
void reorder_simultaneous(std::vector<std::string>& lines, int at, const language::VariableTable& variables)
{
    const int count = static_cast<int>(lines.size());
    if (at < 0 || at >= count) return;
    int end = -1;
    for (int i = at + 1; i < count; ++i)
        if (language::starts_ignoring_case(lines[static_cast<std::size_t>(i)], ">delay")) {
            end = i;
            break;
        }
    if (end < 0) return;
    const auto line = [&lines](int i) -> std::string& { return lines[static_cast<std::size_t>(i)]; };
    const auto number = [&variables](std::string_view text, int word) {
        return static_cast<int>(language::evaluate(word_of(text, word), variables));
    };

    // Lower actor numbers are placed first, and on equal starts the later actor goes behind them.
    // Moves of numbers outside 1 to 20 get no mark.
    for (int actor = 1; actor <= actor_numbers; ++actor) {
        int t = 0;
        for (int k = at + 1; k < end; ++k) {
            // A marked line has been placed already and must not be counted again.
            if (!is_move(line(k)) || start_mark_value(line(k)) >= 0 || number(line(k), 1) != actor) continue;
            const int duration = number(line(k), 6);
            std::string placed = line(k) + std::string(start_mark) + std::to_string(t);
            int to = k;
            for (int j = at + 1; j < k; ++j) {
                if (!is_move(line(j))) continue;
                const int start = start_mark_value(line(j));
                // The move goes ahead of the first move that is still unplaced or starts later.
                // Equal starts are passed over, which keeps an actor's own moves in order.
                if (start < 0 || start > t) {
                    to = j;
                    break;
                }
            }
            // As the target is never below k, erasing first does not shift it. Only lines already
            // passed move down, so k + 1 is still the next unseen line and the hold line stays at
            // end.
            lines.erase(lines.begin() + k);
            lines.insert(lines.begin() + to, std::move(placed));
            t += duration;
        }
    }
    for (int k = at + 1; k < end; ++k)
        if (is_move(line(k)))
            if (const std::size_t mark = line(k).rfind(start_mark); mark != std::string::npos) line(k).resize(mark);
}

// The lines come by value because the reordering changes them; the caller's list keeps its order.
WebCardResult build_web_card(FrameStage& stage, std::vector<std::string> lines, const WebCardRequest& request)
{
    codecs::WebCardWriter writer;
    if (!writer.open(request.output)) {
        platform::message_box(cardfile::unable_to_create_text, request.output, platform::box::ok | platform::box::icon_exclamation);
        return WebCardResult::failed;
    }
    WebCardSink sink(stage, lines, request, writer);
    {
        // This scope gives the stage back before the writer is finished or any closing message
        // appears.
        const WebMode web(stage, sink, lines);
        walk_frames(stage, -1, WalkMode::web);
    }
    // A stopped walk with keep_stopped set goes on to finish, so the pictures written so far are
    // kept and the caller still gets stopped.
    if (sink.result == WebCardResult::failed || (sink.result == WebCardResult::stopped && !request.keep_stopped)) {
        writer.discard();
        return sink.result;
    }
    if (!writer.finish()) {
        platform::message_box(cardfile::unable_to_write_text, request.output, platform::box::ok | platform::box::icon_exclamation);
        return WebCardResult::failed;
    }
    return sink.result;
}

} // namespace workshop
