#include "cardfile/build_card.h"

#include "cardfile/build_state.h"
#include "cardfile/card_format.h"
#include "cardfile/card_reader.h"
#include "cardfile/card_writer.h"
#include "cardfile/compile_line.h"
#include "cardfile/encode_pool.h"
#include "cardfile/file_table.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "language/variables.h"

#include <memory>

namespace cardfile {

namespace {

int passes_made = 0;

// The part of a full player reset a build relies on: no variables (labels
// and actor names are found again) and no files of an earlier playback.
void reset_for_build()
{
    build_state().variables.clear();
    file_table().clear();
    image_table().clear();
}

bool run_pass(PlaylistLines& playlist, const BuildOptions& options)
{
    BuildState& state = build_state();
    state.included.clear();
    state.forward_loop = false;
    state.line_index = playlist.count();   // no line is being compiled
    rewind_encoded();
    if (!open_card_output(options.output)) {
        platform::message_box(unable_to_create_text, options.output, platform::box::ok | platform::box::icon_exclamation);
        return false;
    }
    if (options.before_header && !options.before_header()) return false;
    write_text("GIF89a");
    for (state.line_index = 0; state.line_index < playlist.count(); ++state.line_index)
        if (!compile_line(playlist.line(state.line_index))) return false;
    // A playlist of comments alone still makes a readable stream.
    write_screen_once();
    write_byte(trailer);
    // stdio keeps the last bytes until they are flushed, so a full disk may
    // show only in the size of the flushed file.
    CardOutput& out = card_output();
    const bool written = !out.write_failed && out.file().size() == output_offset();
    end_card_pass();
    if (!written) {
        platform::message_box(unable_to_write_text, options.output, platform::box::ok | platform::box::icon_exclamation);
        return false;
    }
    return true;
}

} // namespace

BuildResult build_card(PlaylistLines& playlist, const BuildOptions& options)
{
    BuildState& state = build_state();
    state.preview = options.preview;
    state.base_dir = options.base_dir;
    state.status = options.status;
    state.warning = options.warning;
    state.playlist = &playlist;

    // The files to compress are encoded ahead on all cores while the
    // passes write the card in order.
    std::unique_ptr<EncodePool> pool;
    if (const unsigned workers = encode_workers(); workers > 0)
        if (std::vector<std::string> files = files_to_compress(playlist); !files.empty())
            pool = std::make_unique<EncodePool>(std::move(files), workers);
    const ActiveEncodePool active(pool.get());

    BuildResult result = BuildResult::built;
    // A misplaced move line deleted on the author's word is already in the
    // output, and every offset after it counts it: the build starts again on
    // the edited playlist. Each restart follows a deletion, so they end.
    do {
        state.playlist_edited = false;
        reset_for_build();
        passes_made = 0;
        for (state.pass = 1; state.pass <= 2; ++state.pass) {
            passes_made = state.pass;
            if (!run_pass(playlist, options)) {
                result = BuildResult::failed;
                break;
            }
            if (state.playlist_edited) break;
            if (options.after_pass) options.after_pass(state.pass, card_output().pending.temp_path());
            if (!state.forward_loop || state.pass == 2) break;
            if (options.announce_second_pass)
                platform::message_box(rebuilding_text, product_caption, platform::box::ok);
        }
    } while (result == BuildResult::built && state.playlist_edited);
    if (result == BuildResult::built && options.accept_output && !options.accept_output()) result = BuildResult::failed;
    if (result == BuildResult::built && !close_card_output()) {
        platform::message_box(unable_to_write_text, options.output, platform::box::ok | platform::box::icon_exclamation);
        result = BuildResult::failed;
    }
    discard_card_output();
    state.playlist = nullptr;
    state.status = nullptr;
    state.warning = nullptr;
    state.pass = 0;
    return result;
}

int last_build_passes() { return passes_made; }

} // namespace cardfile
