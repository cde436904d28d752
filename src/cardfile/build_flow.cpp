/*
 * Turns one BuildRequest into a card. input_at first looks for a file the build reads that the
 * output would replace; if there is one, a message names it and the build fails before anything is
 * written. Otherwise the request is copied into BuildOptions, and its kind decides whether
 * build_self_playing_card or CardBuild::run makes the passes.
 */
#include "cardfile/build_flow.h"

#include "cardfile/build_state.h"
#include "cardfile/self_playing.h"
#include "language/playlist_line.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/message_box.h"

#include <optional>

namespace cardfile {

namespace {

// The name of a file the build reads that `output` would replace: the
// playlist, or a file line or >COLORS file of it.
std::optional<std::string> input_at(const std::string& output, const PlaylistLines& playlist,
                                    const BuildRequest& request)
{
    // An output that does not exist yet can replace nothing, so the playlist need not be searched.
    if (!platform::file_exists(output)) return std::nullopt;
    if (!request.playlist_path.empty() && platform::is_same_file(output, request.playlist_path))
        return request.playlist_name.empty() ? request.playlist_path : request.playlist_name;
    std::optional<std::string> found;
    for (std::size_t i = 0; i < playlist.count() && !found; ++i) {
        // The upper-cased copy serves only to classify the line; the name is taken from the
        // playlist's own line, so its letter case survives for the file lookup.
        std::string line = playlist.line(i);
        language::upper_case_before_quote(line);
        std::string name;
        const language::LineKind kind = language::classify_line(line);
        // For a command, the name begins at index 8, after the seven characters of ">COLORS" and
        // one more: ">colors a.gif" gives "a.gif". A line of eight characters or fewer names no
        // file.
        if (kind == language::LineKind::file) name = playlist.line(i);
        else if (kind == language::LineKind::command && line.starts_with(">COLORS") && line.size() > 8)
            name = playlist.line(i).substr(8);
        // The name is joined to base_dir before the comparison, since a relative name would
        // otherwise be looked up in the wrong folder.
        if (!name.empty() && platform::is_same_file(output, platform::resolve_path(source_path(request.base_dir, name))))
            found = name;
    }
    return found;
}

} // namespace

std::string directory_of(const std::string& path)
{
    // "cards/a.gif" gives "cards", "/a.gif" gives "/" and "a.gif" gives an empty string, which
    // source_path takes as no base directory.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

BuildResult build_card_file(CardBuild& build, PlaylistLines& playlist, const BuildRequest& request)
{
    if (const auto input = input_at(request.output, playlist, request)) {
        platform::message_box(output_is_input_text, *input, platform::box::ok | platform::box::icon_exclamation);
        return BuildResult::failed;
    }
    BuildOptions options;
    options.output = request.output;
    options.base_dir = request.base_dir;
    // A preview is played at once and thrown away: its files travel as they are.
    options.preview = request.kind == BuildKind::preview;
    // A preview keeps quiet about its second pass even when the request asks for the announcement.
    options.announce_second_pass = request.announce_second_pass && request.kind != BuildKind::preview;
    options.encoder = request.encoder;
    options.progress = request.progress;
    options.before_header = request.before_header;
    options.status = request.status;
    options.warning = request.warning;
    options.accept_output = request.accept_output;
    options.after_pass = request.after_pass;
    options.report_every_fault = request.report_every_fault;
    return request.kind == BuildKind::self_playing ? build_self_playing_card(build, playlist, options)
                                                   : build.run(playlist, options);
}

} // namespace cardfile
