// Plays arbitrary bytes as a card: the card's thread from its start, then
// whichever threads its events name, each run on the headless platform with
// its pictures attached to the stage and the stage composed; then the mouse
// presses, drags and releases on the stage (click regions, grabbing) and
// the events run again. No input may crash, read out of bounds or keep a
// run from returning; what it unpacks stays in the private directory given
// for it. Sounds, media commands and the shell's open are answered by
// recorders: nothing reaches a sound device or starts a program, and the
// media answers send every file on to the safe-open rule.

#include "player/event_queue.h"
#include "player/mouse_input.h"
#include "player/player.h"
#include "player/run_thread.h"
#include "player/stage.h"
#include "player/stage_window.h"

#include "cardfile/file_table.h"

#include "platform/audio.h"
#include "platform/file.h"
#include "platform/headless.h"
#include "platform/media.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/private_dir.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Thread runs after the card's first one; each run is bounded by the step
// reader itself, so this only keeps one input short.
constexpr int event_runs = 8;

// No window: the stage's repaints go nowhere; the card's end and >PRINT are
// only noted.
class FuzzStage : public player::PlatformStageWindow {
public:
    bool shows_list() const override { return false; }
    bool shows_frame_editor() const override { return false; }
    void close() override { closed = true; }
    void print() override {}
    bool closed = false;
};

struct Setup {
    platform::PrivateDir work = platform::PrivateDir::make("vorlin-fuzz-step-");
    std::string card;
    Setup()
    {
        platform::start_headless();
        platform::set_box_handler([](const platform::BoxRecord& b) { return platform::safe_answer(b.style); });
        if (!work.is_made()) std::abort();
        card = work.path() + "/card.vln";
        // Settings (MidiStatus) and the silent sound stay in the work directory.
        ::setenv("VORLIN_INI", (work.path() + "/win.ini").c_str(), 1);
        ::setenv("VORLIN_WINDIR", work.path().c_str(), 1);
    }
    FuzzStage stage;
    player::PlayerSlot players{stage};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Setup setup;
    const platform::SoundRecorder sounds;
    const platform::ShellOpenRecorder opened(false);
    platform::MediaRecorder media;
    media.answer("capability", {0, "true"});
    media.answer("play", {platform::media_error::play_failed, {}});
    platform::write_whole_file(setup.card, std::string_view(reinterpret_cast<const char*>(data), size));

    setup.stage.closed = false;
    // A new player for every input, in the same run (its folder for unpacked files).
    player::Player& p = setup.players.renew();
    p.card_path = setup.card;
    p.run.temp_files.delete_files();

    const auto run_events = [&] {
        for (int i = 0; i < event_runs && !setup.stage.closed; ++i) {
            auto& q = p.events;
            const unsigned timer = q.armed.timer != 0 ? q.armed.timer : q.slot[0].timer;
            if (timer == 0) break;
            if (q.armed.timer == 0) player::rearm_events(p);
            player::player_tick(p, timer);
        }
    };
    player::run_thread(p, player::card_thread, true);
    run_events();
    // Near the corner, where small pictures and their regions lie, then at
    // a point the input's size picks.
    namespace msg = platform::msg;
    const int x = static_cast<int>(size % 97) - 8;
    const int y = static_cast<int>(size / 97 % 61) - 8;
    for (const platform::Point at : {platform::Point{1, 1}, platform::Point{x, y}}) {
        if (setup.stage.closed) break;
        player::mouse_message(p, msg::left_button_down, platform::mouse_flag::left, platform::make_lparam(at.x, at.y));
        player::mouse_message(p, msg::mouse_move, platform::mouse_flag::left, platform::make_lparam(at.x + 7, at.y + 5));
        player::mouse_message(p, msg::left_button_up, 0, platform::make_lparam(at.x + 7, at.y + 5));
        run_events();
    }
    const platform::Size stage = player::stage_size(p);
    platform::Surface composed(stage.width, stage.height);
    (void)player::compose_stage(p, composed);
    if (p.state.files.count() > cardfile::max_table_entries) std::abort();
    player::close_card_file(p.state, true);
    player::cancel_all_events(p);
    return 0;
}
