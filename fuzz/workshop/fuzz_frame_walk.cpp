// Reads arbitrary bytes as a playlist into the main list and walks it as
// the frame editor does: every frame stepped through and shown, back one
// frame, to a frame by number, its messages released, an actor removed,
// the actor numbers counted, the web walk into a sink and every picture's
// delay. No input may crash, read out of bounds or keep a walk from
// returning. A few small pictures stand in the work folder, so image lines
// naming them are decoded and drawn; every question is cancelled, every
// sound recorded, never played.

#include "workshop/frame_stage_window.h"
#include "workshop/actor_lines.h"
#include "workshop/frame_editor.h"
#include "workshop/frame_lines.h"
#include "workshop/frame_walk.h"
#include "workshop/web_sink.h"

#include "composer/composer_state.h"
#include "composer/main_list.h"
#include "composer/playlist_text.h"

#include "player/event_queue.h"
#include "player/player.h"
#include "player/stage.h"
#include "player/stage_window.h"

#include "resources/composer_dialogs.h"
#include "resources/main_window.h"

#include "platform/audio.h"
#include "platform/file.h"
#include "platform/headless.h"
#include "platform/media.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/private_dir.h"
#include "platform/window.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Frames stepped through at most; go_to_frame aims below this.
constexpr int step_limit = 40;

// Counts what the web walk hands over; a picture without a name is a fault.
struct CountingSink : workshop::WebSink {
    explicit CountingSink(const composer::ComposerState& state) : composer(state) {}
    const composer::ComposerState& composer;
    int pictures = 0;
    bool picture(const workshop::WebPicture& p) override
    {
        if (p.path.empty() || p.line < 0 || p.line >= composer::line_count(composer)) std::abort();
        return ++pictures < 2000;
    }
};

// An 8-bit BMP of one colour.
std::string bmp(int width, int height, std::uint8_t shade)
{
    const int row = (width + 3) / 4 * 4;
    const std::uint32_t pixels = static_cast<std::uint32_t>(row * height);
    std::string b;
    auto put16 = [&](unsigned v) { b += static_cast<char>(v & 0xFF); b += static_cast<char>((v >> 8) & 0xFF); };
    auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF); put16(v >> 16); };
    b += "BM";
    put32(14 + 40 + 4 + pixels);
    put32(0);
    put32(14 + 40 + 4);
    put32(40);
    put32(static_cast<std::uint32_t>(width));
    put32(static_cast<std::uint32_t>(height));
    put16(1);
    put16(8);
    put32(0);
    put32(pixels);
    put32(0);
    put32(0);
    put32(1);
    put32(0);
    b += static_cast<char>(shade);
    b += static_cast<char>(255 - shade);
    b += static_cast<char>(shade / 2);
    b += '\0';
    b += std::string(pixels, '\0');
    return b;
}

struct Setup {
    platform::PrivateDir work = platform::PrivateDir::make("vorlin-fuzz-frames-");
    platform::Window window;
    composer::WindowMode mode;
    composer::ComposerState composer{mode};
    Setup()
    {
        auto& h = platform::start_headless();
        platform::set_box_handler([](const platform::BoxRecord& b) { return platform::safe_answer(b.style); });
        h.script_dialog("INPUT", [](platform::Window d) {
            platform::headless()->press_button(platform::dialog_item(d, platform::id::cancel));
        });
        h.script_dialog("GLI_DLG", [](platform::Window d) {
            platform::headless()->press_button(platform::dialog_item(d, platform::id::cancel));
        });
        if (!work.is_made()) std::abort();
        ::setenv("VORLIN_INI", (work.path() + "/win.ini").c_str(), 1);
        ::setenv("VORLIN_WINDIR", work.path().c_str(), 1);
        platform::write_whole_file(work.path() + "/A.BMP", bmp(32, 24, 40));
        platform::write_whole_file(work.path() + "/B.BMP", bmp(6, 5, 200));
        platform::write_whole_file(work.path() + "/C.BMP", bmp(3, 9, 120));
        window = platform::create_dialog(resources::carddlg(),
                                         [](platform::Window, const platform::Message&) { return platform::Result{0}; });
        if (!window) std::abort();
        composer.window = window;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Setup setup;
    // The pictures are named from the work folder; the run's own folder
    // comes back afterwards (the replay names its inputs from there).
    const std::string old_dir = platform::current_dir();
    if (!platform::change_dir(setup.work.path())) std::abort();
    const platform::SoundRecorder sounds;
    platform::MediaRecorder media;
    media.answer("play", {platform::media_error::play_failed, {}});

    const std::uint8_t knobs = size > 0 ? data[0] : 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    composer::load_lines(setup.composer, composer::read_playlist_text(size > 0 ? text.substr(1) : text).lines);
    setup.composer.insertion_index = -1;

    workshop::FrameStageWindow stage_window(setup.window);
    player::Player player(stage_window);
    workshop::FrameEditor editor;
    editor.show_drawing = (knobs & 0x01) != 0;
    editor.play_frame_sounds = (knobs & 0x02) != 0;
    workshop::FrameStage stage{editor, setup.composer, player};
    stage.ask_missing_hold = (knobs & 0x04) != 0;

    const auto compose = [&] {
        const platform::Size s = player::stage_size(player);
        platform::Surface surface(s.width, s.height);
        (void)player::compose_stage(player, surface);
    };

    // Every frame, stepped through from the first.
    editor.current_frame = workshop::walk_frames(stage, -1, workshop::WalkMode::step);
    for (int i = 0; i < step_limit; ++i) {
        compose();
        const int next = workshop::walk_frames(stage, editor.current_frame, workshop::WalkMode::step);
        if (next == editor.current_frame) break;
        if (next < editor.current_frame) std::abort();   // a step never goes back
        editor.current_frame = next;
    }
    editor.current_frame = workshop::previous_frame(stage, editor.current_frame);
    compose();
    workshop::go_to_frame(stage, (knobs >> 3) % 8);
    compose();
    workshop::walk_frames(stage, editor.current_frame, workshop::WalkMode::release);

    // The first start line's actor removed, as Remove item does it.
    for (int i = 0; i < composer::line_count(setup.composer); ++i) {
        const std::string line = composer::line_text(setup.composer, i);
        if (!workshop::is_start_line(line)) continue;
        editor.current_frame = i;
        std::string_view rest = line;
        rest.remove_prefix(std::min<std::size_t>(rest.size(), 7));
        workshop::remove_actor(setup.composer, editor, rest);
        if (editor.current_frame < -1 || editor.current_frame > composer::line_count(setup.composer)) std::abort();
        break;
    }
    workshop::go_to_frame(stage, 1);
    compose();
    (void)workshop::free_actor_number(setup.composer);

    CountingSink sink(setup.composer);
    stage.web = &sink;
    workshop::walk_frames(stage, -1, workshop::WalkMode::web);
    for (int i = -1; i <= composer::line_count(setup.composer); ++i)
        if (workshop::gif_frame_delay(setup.composer, i) < 0) std::abort();
    player::cancel_all_events(player);
    platform::change_dir(old_dir);
    return 0;
}
