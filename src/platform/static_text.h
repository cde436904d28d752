#pragma once
// What a static text control shows: a doubled ampersand stands for one
// ampersand (a single one would name the control's mnemonic letter).

#include <string>
#include <string_view>

namespace platform {

inline std::string static_shown_text(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') ++i;
    }
    return out;
}

} // namespace platform
