/*
 * Turns the words of the render command into RenderOptions, plays the card on the headless
 * platform's virtual clock and saves what it shows, prints and sounds. render_command checks the
 * words and calls render_card, which makes the directory, starts the platform and runs one Render.
 * Render::run hangs callbacks in the shared window state and hands drive to the window; while
 * drive moves the clock on, the callbacks write the pictures. Both sides meet in report_: the
 * callbacks set its flags, and drive stops on the picture cap. The index and the audio file are
 * written after the window's run, when ended_at is known.
 */
#include "shell/render_command.h"

#include "shell/headless_run.h"
#include "shell/main_window.h"

#include "player/stage.h"
#include "language/seconds.h"

#include "platform/audio.h"
#include "platform/draw.h"
#include "platform/console.h"
#include "platform/file.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/paths.h"
#include "platform/png.h"
#include "platform/private_dir.h"
#include "platform/window.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <utility>

namespace shell {

namespace {

// The bounds are typed out here as text; they have to be changed together with the constants in
// render_limits.h.
constexpr const char* render_usage =
    "usage: vorlin --render CARD --frames DIR [--until SECONDS] [--click X,Y@SECONDS ...]\n"
    "                     [--drag X1,Y1-X2,Y2@SECONDS ...] [--audio FILE.wav]\n"
    "                     [--max-until SECONDS] [--max-frames N]\n"
    "       --until is 120 unless given and at most 600 (--max-until raises the bound, to 86400);\n"
    "       play stops after 20000 pictures (--max-frames raises the cap)\n";

// Padding to six digits makes the names sort in paint order. The buffer also holds a 20-digit
// number with its ending.
std::string frame_name(std::size_t n)
{
    char name[32];
    std::snprintf(name, sizeof name, "%06zu.png", n);
    return name;
}

// Takes digits only, so a sign, a space or an empty text is refused. The limit of six digits keeps
// the value at 999999 or less, so the sum cannot overflow an int.
std::optional<int> read_int(std::string_view text)
{
    if (text.empty() || text.size() > 6) return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Looks at the characters alone: a sign or an exponent is refused here, the conversion itself is
// left to seconds_in_hundredths.
bool valid_seconds(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789.") == std::string_view::npos;
}

// "X,Y"
std::optional<platform::Point> read_point(std::string_view text)
{
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = read_int(text.substr(0, comma));
    const auto y = read_int(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return platform::Point{*x, *y};
}

// "WHAT@SECONDS": the part before the "@" and the time in hundredths.
std::optional<std::pair<std::string_view, std::uint32_t>> read_timed(std::string_view text)
{
    // The returned view points into the caller's text, which must outlive it.
    const auto at = text.find('@');
    if (at == std::string_view::npos || !valid_seconds(text.substr(at + 1))) return std::nullopt;
    return std::pair{text.substr(0, at),
                     static_cast<std::uint32_t>(language::seconds_in_hundredths(text.substr(at + 1)))};
}

// "X,Y@SECONDS"
std::optional<RenderClick> read_click(std::string_view text)
{
    const auto timed = read_timed(text);
    // A missing "@", a bad time and a bad point all end as an empty point, so one test covers
    // them.
    const auto point = timed ? read_point(timed->first) : std::nullopt;
    if (!point) return std::nullopt;
    return RenderClick{*point, timed->second};
}

// "X1,Y1-X2,Y2@SECONDS"
std::optional<RenderDrag> read_drag(std::string_view text)
{
    const auto timed = read_timed(text);
    if (!timed) return std::nullopt;
    // Coordinates carry no sign, so the first dash is the one between the points: "10,10-60,40"
    // splits into 10,10 and 60,40.
    const auto dash = timed->first.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto from = read_point(timed->first.substr(0, dash));
    const auto to = read_point(timed->first.substr(dash + 1));
    if (!from || !to) return std::nullopt;
    return RenderDrag{*from, *to, timed->second};
}

// A click, or a drag: pressed at `from`, released at `to`.
struct MouseInput {
    platform::Point from;
    platform::Point to;
    std::uint32_t hundredths = 0;
    bool drag = false;
};

// Merges clicks and drags into one list in time order, which drive walks with a single index. The
// sort is stable: at equal times clicks come before drags, and each kind keeps its command-line
// order.
std::vector<MouseInput> mouse_inputs(const RenderOptions& options)
{
    std::vector<MouseInput> inputs;
    for (const auto& c : options.clicks) inputs.push_back({c.at, c.at, c.hundredths, false});
    for (const auto& d : options.drags) inputs.push_back({d.from, d.to, d.hundredths, true});
    std::stable_sort(inputs.begin(), inputs.end(),
                     [](const MouseInput& a, const MouseInput& b) { return a.hundredths < b.hundredths; });
    return inputs;
}

// The mouse moves of a drag, at most drag_step pixels apart along each
// axis, the last at its end.
void deliver(platform::Headless& h, platform::Window dialog, const MouseInput& input)
{
    h.mouse_down(dialog, input.from, platform::mouse_flag::left);
    if (input.drag) {
        const int dx = input.to.x - input.from.x;
        const int dy = input.to.y - input.from.y;
        const int longest = std::max(std::abs(dx), std::abs(dy));
        // Rounded up, so that no step is longer than drag_step. From 10,10 to 60,40 the longest
        // way is 50, which gives (50 + 3) / 4 = 13 steps. A drag that ends where it began has no
        // steps and sends no moves.
        const int steps = (longest + drag_step - 1) / drag_step;
        // Multiplying before dividing makes the last step land exactly on the end: for i = 13 the
        // x offset is 50 * 13 / 13 = 50, and for i = 1 it is 50 / 13 = 3.
        for (int i = 1; i <= steps; ++i)
            h.mouse_move(dialog, {input.from.x + dx * i / steps, input.from.y + dy * i / steps},
                         platform::mouse_flag::left);
    }
    h.mouse_up(dialog, input.to, 0);
}

void say(const std::string& text) { platform::message_box(text, "vorlin", platform::box::ok); }

// The most virtual time one call of the platform runs.
constexpr std::uint64_t run_slice_ms = 1000;

// One playing of one card. The callbacks hold a pointer to this object, so they are installed and
// removed within run, and an object is good for a single run because the report and the start time
// are not reset.
class Render {
public:
    explicit Render(const RenderOptions& options) : options_(options) {}

    RenderReport run()
    {
        // The first call sets time zero for the pictures, the inputs and the deadline; later calls
        // change nothing. The recording is given its longest length in milliseconds: at the
        // command's highest bound that is 8640000 * 10, which still fits 32 bits.
        window_state().before_play = [this] {
            if (report_.played) return;
            report_.played = true;
            start_ms_ = headless().now();
            if (!options_.audio.empty()) platform::start_audio_recording(options_.until_hundredths * 10);
        };
        window_state().after_stage_paint = [this] { write_paint(); };
        // With this set, print_stage hands over its composed page instead of opening a print job.
        window_state().print_to = [this](const platform::Surface& page) { write_print(page); };
        run_headless_window(options_.card, [this](platform::Window dialog) { drive(dialog); });
        // The callbacks must not outlive this object, which is gone once render_card returns.
        window_state().after_stage_paint = nullptr;
        window_state().print_to = nullptr;
        window_state().before_play = nullptr;
        // Written after a failed picture or a reached cap too, so the index still names the
        // pictures saved until then.
        if (report_.played && options_.write_pictures && !write_index()) report_.write_failed = true;
        if (platform::is_recording_audio() && !write_audio()) report_.write_failed = true;
        return report_;
    }

private:
    platform::Headless& headless() { return *platform::headless(); }

    // In milliseconds, and of use only once play has begun, as start_ms_ is 0 before that.
    std::uint64_t since_start() const { return platform::headless()->now() - start_ms_; }

    // Whether another picture may be written; at the cap play is stopped.
    bool room_for_picture()
    {
        // Leaving early here keeps the message below from being said again at each later paint.
        if (report_.frame_cap_reached) return false;
        // Frames and printed pages share the cap. It counts as reached when one more picture is
        // asked for: with a cap of 3 the fourth sets the flag, and a card that draws exactly three
        // ends normally.
        if (report_.frames.size() + report_.prints.size() < options_.max_frames) return true;
        report_.frame_cap_reached = true;
        say("Play stopped after " + std::to_string(options_.max_frames) +
            " pictures (--max-frames raises the cap).");
        return false;
    }

    void write_paint()
    {
        // Paints before play are not pictures of the card. room_for_picture comes last because it
        // can set the cap flag and say so, which must not happen for a paint that is skipped
        // anyway.
        if (!report_.played || report_.write_failed || !room_for_picture()) return;
        const std::string name = frame_name(report_.frames.size());
        // While a card plays the window shows no controls: the client
        // surface the stage was painted on is the picture, read in place.
        const platform::Surface* picture = platform::client_surface(window_state().window);
        if (!picture) return;
        // A window held to its smallest size shows more than the stage: the
        // picture is the stage alone.
        platform::Surface cropped;
        // The client area is cropped only when it has exactly the size a window for this stage
        // takes and that differs from the stage itself; at other sizes the whole area is the
        // picture.
        const platform::Size stage = player::stage_size(current_player());
        const platform::Size client{picture->width(), picture->height()};
        if (client == player::stage_window_client(stage) && !(client == stage)) {
            // Left unfilled because the copy covers every pixel. The surface is declared outside
            // this block since picture points to it until the PNG is written.
            cropped = platform::Surface(stage.width, stage.height, platform::Unfilled{});
            platform::copy(cropped, {0, 0}, *picture, platform::Rect::of(0, 0, stage.width, stage.height));
            picture = &cropped;
        }
        if (options_.write_pictures) {
            const std::string path = platform::join_path(options_.frames, name);
            if (const auto written = platform::write_png(*picture, path); !written) {
                say("Unable to write " + path + ": " + written.reason);
                report_.write_failed = true;
                return;
            }
        }
        // Milliseconds to hundredths: 1504 becomes 150. The entry is made without a PNG as well,
        // so numbering and the cap work the same when write_pictures is false; after a failed
        // write none is made, so the numbers have no gaps.
        report_.frames.push_back({static_cast<std::uint32_t>(since_start() / 10), name});
        index_.push_back(report_.frames.back());
    }

    // A page the card printed: a picture beside the frames, not a print job.
    void write_print(const platform::Surface& page)
    {
        if (!report_.played || report_.write_failed || !room_for_picture()) return;
        // Pages are numbered from 1 by their own count, apart from the frames; index_ keeps the
        // order between the two.
        const std::string name = "print-" + std::to_string(report_.prints.size() + 1) + ".png";
        if (options_.write_pictures) {
            const std::string path = platform::join_path(options_.frames, name);
            if (const auto written = platform::write_png(page, path); !written) {
                say("Unable to write " + path + ": " + written.reason);
                report_.write_failed = true;
                return;
            }
        }
        report_.prints.push_back({static_cast<std::uint32_t>(since_start() / 10), name});
        index_.push_back(report_.prints.back());
    }

    bool write_index() const
    {
        std::string text;
        for (const auto& f : index_) text += std::to_string(f.hundredths) + " " + f.name + "\n";
        const std::string path = platform::join_path(options_.frames, "index.txt");
        if (platform::write_whole_file(path, text)) return true;
        say("Unable to write " + path);
        return false;
    }

    // What played, up to the end of play and on while sounds still sound.
    bool write_audio() const
    {
        // Needs ended_at, which drive sets, turned from hundredths back into milliseconds.
        const platform::AudioRecording recording = platform::stop_audio_recording(std::uint64_t{report_.ended_at} * 10);
        if (platform::write_wav_file(recording, options_.audio)) return true;
        say("Unable to write " + options_.audio);
        return false;
    }

    // Virtual time runs on until the card ends, nothing is left to happen,
    // the time is up or the picture cap is reached; clicks and drags come in
    // between at their times. Time runs a second at a time at most, so the
    // cap stops play soon after it is reached.
    void drive(platform::Window dialog)
    {
        auto& h = headless();
        const auto& p = window_state().mode;
        const auto closing = [] { return current_player().run.closing; };
        const std::uint64_t opened = h.now();
        std::size_t next = 0;
        while (!closing() && !p.edit_mode && platform::is_window(dialog) && !report_.frame_cap_reached) {
            // Until play begins, times count from the opening of the window. The base moves when
            // play starts, so the deadline and the next input's time are worked out anew on every
            // pass.
            const std::uint64_t base = report_.played ? start_ms_ : opened;
            const std::uint64_t deadline = base + std::uint64_t{options_.until_hundredths} * 10;
            std::uint64_t target = deadline;
            const bool click_waiting = next < inputs_.size();
            // Stop at whichever comes first: with 120 seconds allowed and a click at 2.5, the
            // clock runs to base + 2500, not to base + 120000.
            if (click_waiting) target = std::min(target, base + std::uint64_t{inputs_[next].hundredths} * 10);
            if (h.now() >= target) {
                // A due input goes before the deadline, so one timed exactly at the end is still
                // delivered, while a later one never is. Going round the loop after each input
                // checks again whether the card has closed before the next one of the same time.
                if (click_waiting && h.now() >= base + std::uint64_t{inputs_[next].hundredths} * 10) {
                    deliver(h, dialog, inputs_[next]);
                    ++next;
                    continue;
                }
                break;
            }
            const std::uint64_t slice_end = std::min(target, h.now() + run_slice_ms);
            h.run_until_idle(slice_end - h.now());
            // The callbacks ran inside the call above and may have ended play, so this is asked
            // before the clock is moved further.
            if (closing() || report_.frame_cap_reached) break;
            if (h.now() < slice_end) {
                // No timer is armed: only a click can make anything happen.
                if (!click_waiting) break;
                // Here now is below slice_end, which is at most target, so the unsigned difference
                // cannot wrap.
                h.run_for(target - h.now());
            }
        }
        // Read before the window is told to close below, so that this close is not taken for the
        // card's own end.
        report_.card_ended = closing();
        report_.caption = platform::window_text(dialog);
        report_.ended_at = report_.played ? static_cast<std::uint32_t>(since_start() / 10) : 0;
        if (!closing()) h.choose_system_menu(dialog, platform::syscmd::close);
    }

    const RenderOptions& options_;
    // Built from options_, which must therefore stay declared above it: members are initialised in
    // the order of declaration.
    std::vector<MouseInput> inputs_ = mouse_inputs(options_);
    RenderReport report_;
    std::vector<RenderFrame> index_;   // frames and printed pages in the order written
    std::uint64_t start_ms_ = 0;
};

} // namespace

RenderReport render_card(const RenderOptions& options)
{
    RenderReport report;
    if (options.write_pictures && !platform::make_directories(options.frames)) {
        say("Unable to create " + options.frames);
        report.write_failed = true;
        return report;
    }
    platform::start_headless();
    // Lives until after the run, so the counts of repeated messages are handed on when this
    // function returns.
    const RenderMessages messages;
    Render render(options);
    return render.run();
}

namespace {

// A mistake on the command line: what was wrong, then how it is written.
int usage_error(const std::string& why)
{
    // Goes straight to stderr, as no render has begun and no message handler is needed. The result
    // is the exit code, for the caller to return as it is.
    platform::write_stderr("vorlin --render: " + why + "\n");
    platform::write_stderr(render_usage);
    return 2;
}

} // namespace

int render_command(const std::vector<std::string>& args)
{
    RenderOptions options;
    // In hundredths, like until_hundredths: 600 seconds are 60000.
    std::uint32_t until_bound = default_max_until_seconds * 100;
    bool until_given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool has_value = i + 1 < args.size();
        if (a == "--frames" && has_value) {
            options.frames = args[++i];
        } else if (a == "--until" && has_value) {
            // Checked before the index moves on, so the message has to name the word after the
            // option.
            if (!valid_seconds(args[i + 1])) return usage_error("--until takes seconds, such as 12 or 2.5, not \"" + args[i + 1] + "\"");
            options.until_hundredths = static_cast<std::uint32_t>(language::seconds_in_hundredths(args[++i]));
            until_given = true;
        } else if (a == "--max-until" && has_value) {
            const std::string& v = args[++i];
            if (!valid_seconds(v) || language::seconds_in_hundredths(v) > std::int32_t{highest_until_seconds} * 100)
                return usage_error("--max-until takes seconds up to " + std::to_string(highest_until_seconds) +
                                   ", not \"" + v + "\"");
            until_bound = static_cast<std::uint32_t>(language::seconds_in_hundredths(v));
        } else if (a == "--max-frames" && has_value) {
            const auto n = read_int(args[++i]);
            if (!n || *n < 1) return usage_error("--max-frames takes a number of pictures, not \"" + args[i] + "\"");
            options.max_frames = static_cast<std::size_t>(*n);
        } else if (a == "--audio" && has_value) {
            options.audio = args[++i];
        } else if (a == "--click" && has_value) {
            const auto click = read_click(args[++i]);
            if (!click) return usage_error("--click takes X,Y@SECONDS, such as 40,30@2.5, not \"" + args[i] + "\"");
            options.clicks.push_back(*click);
        } else if (a == "--drag" && has_value) {
            const auto drag = read_drag(args[++i]);
            if (!drag) return usage_error("--drag takes X1,Y1-X2,Y2@SECONDS, such as 10,10-60,40@1, not \"" + args[i] + "\"");
            options.drags.push_back(*drag);
        } else if (options.card.empty() && a.rfind("--", 0) != 0) {
            // The first word without leading dashes is the card; a second one falls through to the
            // error below.
            options.card = a;
        } else {
            // A known option gets here only as the last word, with no value after it.
            const bool takes_value = a == "--frames" || a == "--until" || a == "--audio" || a == "--click" ||
                                     a == "--drag" || a == "--max-until" || a == "--max-frames";
            return usage_error(takes_value ? a + " needs a value" : "unexpected \"" + a + "\"");
        }
    }
    if (options.card.empty()) return usage_error("no card given");
    if (options.frames.empty()) return usage_error("--frames DIR is needed");
    // Compared after all words are read, so --until and --max-until may come in either order. The
    // default gives way to a lower bound, so --max-until 60 alone plays for 60 seconds, whereas a
    // given --until 700 is refused under the usual 600.
    if (!until_given) options.until_hundredths = std::min(options.until_hundredths, until_bound);
    if (options.until_hundredths > until_bound)
        return usage_error("--until is at most " + std::to_string(until_bound / 100) +
                           " seconds (--max-until SECONDS raises the bound)");
    const RenderReport report = render_card(options);
    if (!report.played || report.write_failed || report.frame_cap_reached) return 1;
    if (report.frames.empty()) {
        say("No frame was drawn: the card showed no picture.");
        return 1;
    }
    return 0;
}

} // namespace shell
