// The window commands a card gives: its transparent colour, a maximised
// stage, and the caption.

#include "player/stage.h"

#include "player/actor_table.h"
#include "player/player_state.h"
#include "player/player.h"

#include "language/expression.h"
#include "language/words.h"


#include <cctype>
#include <string>

namespace player {

namespace {

bool same_word(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

unsigned colour_part(const Player& p, std::string_view& words)
{
    return static_cast<unsigned>(language::evaluate(language::next_word(words), p.variables)) & 0xFFu;
}

} // namespace

void transparent_command(Player& p, int thread, std::string_view arguments)
{
    const int n = actor_of_thread(thread);
    if (!is_actor_slot(n)) return;
    auto& table = p.actors;
    platform::Colour colour = table.slot[0].transparent;
    if (same_word(language::next_word(arguments), "COLOR")) {
        const unsigned r = colour_part(p, arguments);
        const unsigned g = colour_part(p, arguments);
        const unsigned b = colour_part(p, arguments);
        colour = platform::rgb(r, g, b);
    }
    table.slot[static_cast<std::size_t>(n)].transparent = colour;
}

void maxwin_command(Player& p)
{
    StageWindow& window = p.window;
    const Actor& background = p.actors.slot[0];
    const int width = background.right - background.left;
    const int height = background.bottom - background.top;
    window.move(platform::Rect::of(-4, -4, width + 8, height + 27), false);
    window.show(platform::Show::minimized);
    window.show(platform::Show::maximized);
}

void title_command(Player& p, std::string_view arguments)
{
    std::string_view caption;
    const std::size_t quote = arguments.find('"');
    if (quote == std::string_view::npos) {
        // No quote at all: the words as they stand.
        const std::size_t first = arguments.find_first_not_of(' ');
        caption = first == std::string_view::npos ? std::string_view{} : arguments.substr(first);
    } else {
        // The closing quote is the line's last character; it is cut off
        // whether or not the author wrote it.
        caption = arguments.substr(quote + 1);
        if (!caption.empty()) caption.remove_suffix(1);
    }
    p.window.set_title(caption);
}

} // namespace player
