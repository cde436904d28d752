/*
 * Cuts one line into tokens, taking them off the front of rest_, a view into the tokenizer's own
 * copy of the line. Each call fills the next ring buffer and then eats the delimiters behind the
 * token. So copy(a,,"b c") gives COPY, A, b c and then empty tokens.
 */
#include "installer/tokens.h"

#include "platform/message_box.h"

namespace installer {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_delimiter(char c) { return c == '(' || c == ',' || c == ')' || c == ';'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

std::string_view Tokenizer::next_token()
{
    std::string& token = ring_[next_buffer_];
    next_buffer_ = (next_buffer_ + 1) % token_buffers;
    token.clear();
    // Characters past the limit are dropped here but still taken off the input, so the excess
    // never turns up as a further token.
    const auto take = [&token](char c) {
        if (token.size() < token_buffer_size - 1) token.push_back(c);
    };

    while (!rest_.empty() && is_blank(rest_.front())) rest_.remove_prefix(1);
    if (!rest_.empty() && rest_.front() == '"') {
        rest_.remove_prefix(1);
        const std::size_t close = rest_.find('"');
        if (close == std::string_view::npos) {
            platform::message_box(rest_, "Unmatched Quote", platform::box::ok | platform::box::icon_exclamation);
            for (char c : rest_) take(c);
            rest_ = {};
        } else {
            for (char c : rest_.substr(0, close)) take(c);
            rest_.remove_prefix(close + 1);
        }
    } else {
        // A quote inside a run is an ordinary character; a delimiter at the very start gives an
        // empty token.
        while (!rest_.empty() && !is_blank(rest_.front()) && !is_delimiter(rest_.front())) {
            take(upper(rest_.front()));
            rest_.remove_prefix(1);
        }
    }
    // One delimiter ends the token; a second one right after it (blanks
    // between allowed) goes with it, so "a,,b" has no empty token between.
    for (int delimiters = 0; delimiters < 2; ++delimiters) {
        while (!rest_.empty() && is_blank(rest_.front())) rest_.remove_prefix(1);
        if (rest_.empty() || !is_delimiter(rest_.front())) break;
        rest_.remove_prefix(1);
    }
    return token;
}

} // namespace installer
