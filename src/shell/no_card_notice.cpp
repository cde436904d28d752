#include "shell/no_card_notice.h"

#include "cardfile/marker_search.h"
#include "codecs/bmp_file.h"

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/message_box.h"

#include <array>
#include <cctype>

namespace shell {

namespace {

bool is_playlist_name(std::string_view path)
{
    if (path.size() < 4) return false;
    const std::string_view end = path.substr(path.size() - 4);
    constexpr std::string_view mrw = ".mrw";
    for (std::size_t i = 0; i < 4; ++i)
        if (static_cast<char>(std::tolower(static_cast<unsigned char>(end[i]))) != mrw[i]) return false;
    return true;
}

} // namespace

bool say_when_no_card(std::string_view path)
{
    if (codecs::is_bmp_name(path)) return false;
    const std::string name = platform::resolve_path(path);
    if (!platform::is_regular_file(name)) return false;
    platform::File file = platform::File::open_read(name);
    if (!file) return false;
    std::array<char, 3> start{};
    if (file.read(start.data(), start.size()) == start.size() && std::string_view(start.data(), 3) == "GIF")
        return false;
    file.seek(0);
    if (cardfile::search_card_marker(file)) return false;
    const bool playlist = is_playlist_name(path);
    platform::message_box(playlist ? playlist_not_card_text : no_card_text, path,
                          platform::box::ok | platform::box::icon_exclamation);
    return true;
}

} // namespace shell
