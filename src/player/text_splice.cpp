// Values of variables spliced into a message: "`S points" shows the value
// of S directly before "points".

#include "player/text_messages.h"

#include "player/player.h"

#include "language/expression.h"
#include "language/words.h"

namespace player {

std::string splice_values(const Player& p, std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (;;) {
        const std::size_t at = text.find('`');
        if (at == std::string_view::npos) break;
        out += text.substr(0, at);
        // The word after the backquote and the one blank after it give way
        // to its value. What follows is kept whole however long it is. The
        // value holds no backquote, so the search goes on after it.
        text.remove_prefix(at + 1);
        const std::string_view word = language::next_word(text);
        out += std::to_string(language::evaluate(word, p.variables));
    }
    out += text;
    return out;
}

} // namespace player
