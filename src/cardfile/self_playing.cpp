#include "cardfile/self_playing.h"

#include "cardfile/card_marker.h"
#include "cardfile/include_file.h"
#include "cardfile/marker_search.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/run_dir.h"

namespace cardfile {

std::string find_stub()
{
    const std::string beside = platform::join_path(platform::program_dir(), stub_name);
    if (platform::is_regular_file(beside)) return beside;
    return platform::program_path();
}

bool write_stub_and_marker(CardBuild& build, std::string_view stub)
{
    bool has_marker = false;
    if (platform::File in = platform::File::open_read(stub)) has_marker = find_marker_end(in).has_value();
    if (!include_file(build, stub, IncludeMode::copy, true)) return false;
    if (!has_marker) build.output().write_text(card_marker());
    return true;
}

BuildResult build_self_playing_card(CardBuild& build, PlaylistLines& playlist, BuildOptions options, std::string stub)
{
    if (stub.empty()) stub = find_stub();
    // The playlist's names are looked up from its own folder; the stub's
    // is taken from where the build runs.
    if (stub[0] != '/') stub = platform::join_path(platform::current_dir(), stub);
    // Written over its own stub, the card would take the place of the
    // program every later self-playing card is made from.
    if (platform::is_same_file(options.output, stub)) {
        platform::message_box(stub_is_output_text, stub, platform::box::ok | platform::box::icon_exclamation);
        return BuildResult::failed;
    }
    options.before_header = [stub](CardBuild& b) { return write_stub_and_marker(b, stub); };
    const BuildResult result = build.run(playlist, options);
    if (result == BuildResult::built && !platform::add_run_bit(options.output)) {
        platform::message_box(unable_to_write_text, options.output, platform::box::ok | platform::box::icon_exclamation);
        return BuildResult::failed;
    }
    return result;
}

} // namespace cardfile
