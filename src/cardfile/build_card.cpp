#include "cardfile/build_card.h"

#include "cardfile/card_format.h"
#include "cardfile/card_reader.h"
#include "cardfile/compile_line.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "language/expression.h"
#include "language/variables.h"

#include <optional>

namespace cardfile {

void CardBuild::show_status(std::string_view text) const
{
    if (state_.status) state_.status(text);
}

void CardBuild::warn(std::string_view text) const
{
    if (state_.warning && state_.pass == 1) state_.warning(state_.line_index, text);
}

std::string CardBuild::source_path(std::string_view name) const { return cardfile::source_path(state_.base_dir, name); }

bool CardBuild::is_source_file(std::string_view name) const
{
    const std::string path = platform::resolve_path(source_path(name));
    if (!platform::is_regular_file(path)) return false;
    if (output_.is_open() && !output_.path.empty() && platform::is_same_file(path, output_.path)) return false;
    return true;
}

std::shared_ptr<const EncodedFile> CardBuild::take_encoded(std::string_view path)
{
    return pool_ ? pool_->take(path) : nullptr;
}

bool CardBuild::run_pass(PlaylistLines& playlist, const BuildOptions& options)
{
    state_.included.clear();
    state_.embedded_bytes = 0;
    state_.forward_loop = false;
    state_.unresolved_loops.clear();
    state_.line_index = playlist.count();   // no line is being compiled
    if (pool_) pool_->rewind();
    if (!output_.open(options.output)) {
        platform::message_box(unable_to_create_text, options.output, platform::box::ok | platform::box::icon_exclamation);
        return false;
    }
    if (options.before_header && !options.before_header(*this)) return false;
    output_.write_text("GIF89a");
    bool faulted = false;
    for (state_.line_index = 0; state_.line_index < playlist.count(); ++state_.line_index) {
        if (compile_line(*this, playlist.line(state_.line_index))) continue;
        // An output that cannot be written any more has nothing to go on with.
        if (!options.report_every_fault || output_.write_failed) return false;
        faulted = true;
    }
    if (faulted) {
        // No second pass follows a faulted one: the labels it would look
        // for are known now.
        if (state_.pass == 1) report_undefined_loops();
        return false;
    }
    // A playlist of comments alone still makes a readable stream.
    output_.write_screen_once();
    output_.write_byte(trailer);
    // stdio keeps the last bytes until they are flushed, so a full disk may
    // show only in the size of the flushed file.
    const bool written = !output_.write_failed && output_.file().size() == output_.offset();
    output_.end_pass();
    if (!written) {
        platform::message_box(unable_to_write_text, options.output, platform::box::ok | platform::box::icon_exclamation);
        return false;
    }
    return true;
}

void CardBuild::report_undefined_loops()
{
    for (const BuildState::LoopReference& r : state_.unresolved_loops) {
        if (language::evaluate(r.reference, state_.variables) != 0) continue;
        state_.line_index = r.line_index;
        platform::message_box(undefined_loop_label, r.reference, platform::box::ok | platform::box::icon_exclamation);
    }
}

BuildResult CardBuild::run(PlaylistLines& playlist, const BuildOptions& options)
{
    state_.preview = options.preview;
    state_.limits = options.limits;
    state_.base_dir = options.base_dir;
    state_.status = options.status;
    state_.progress = options.progress ? options.progress : &state_.own_progress;
    state_.warning = options.warning;
    state_.playlist = &playlist;

    // The files to compress are encoded ahead on the workers while the
    // passes write the card in order.
    std::optional<EncodePool> pool;
    if (options.encoder && options.encoder->count() > 0)
        if (std::vector<std::string> files = files_to_compress(playlist, state_.base_dir, state_.preview); !files.empty())
            pool.emplace(*options.encoder, std::move(files));
    pool_ = pool ? &*pool : nullptr;

    BuildResult result = BuildResult::built;
    // A misplaced move line deleted on the author's word is already in the
    // output, and every offset after it counts it: the build starts again on
    // the edited playlist. Each restart follows a deletion, so they end.
    do {
        state_.playlist_edited = false;
        // Labels and actor names are found again.
        state_.variables.clear();
        passes_ = 0;
        for (state_.pass = 1; state_.pass <= 2; ++state_.pass) {
            passes_ = state_.pass;
            if (!run_pass(playlist, options)) {
                result = BuildResult::failed;
                break;
            }
            if (state_.playlist_edited) break;
            if (options.after_pass) options.after_pass(state_.pass, output_.pending.temp_path());
            if (!state_.forward_loop || state_.pass == 2) break;
            if (options.announce_second_pass)
                platform::message_box(rebuilding_text, product_caption, platform::box::ok);
        }
    } while (result == BuildResult::built && state_.playlist_edited);
    if (result == BuildResult::built && options.accept_output && !options.accept_output()) result = BuildResult::failed;
    if (result == BuildResult::built && !output_.commit()) {
        platform::message_box(unable_to_write_text, options.output, platform::box::ok | platform::box::icon_exclamation);
        result = BuildResult::failed;
    }
    output_.discard();
    pool_ = nullptr;
    state_.playlist = nullptr;
    state_.status = nullptr;
    state_.warning = nullptr;
    state_.pass = 0;
    return result;
}

BuildResult build_card(PlaylistLines& playlist, const BuildOptions& options)
{
    CardBuild build;
    return build.run(playlist, options);
}

} // namespace cardfile
