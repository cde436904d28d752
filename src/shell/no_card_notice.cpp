#include "shell/no_card_notice.h"

#include "cardfile/marker_search.h"
#include "codecs/bmp_file.h"

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/message_box.h"

#include <array>

namespace shell {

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
    platform::message_box(no_card_text, path, platform::box::ok | platform::box::icon_exclamation);
    return true;
}

} // namespace shell
