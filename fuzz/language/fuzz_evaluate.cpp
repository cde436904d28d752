// Feeds arbitrary text to the word reader, the command splitter, the seconds
// reader and the evaluator, and checks what each promises: words stay short
// and free of spaces, the rest of a text is its own tail, and the evaluator
// agrees with a plain recursive split at the leftmost operator.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/message_box.h"
#include "language/command_table.h"
#include "language/expression.h"
#include "language/playlist_line.h"
#include "language/seconds.h"
#include "language/variables.h"
#include "language/words.h"

namespace {

void check(bool ok)
{
    if (!ok) std::abort();
}

// The evaluator written the direct way: cut at the leftmost operator and
// evaluate both halves. Only used on short texts, so the recursion stays shallow.
std::int32_t reference(std::string_view text, const language::VariableTable& table)
{
    const std::size_t at = text.find_first_of(language::operator_characters);
    if (at == std::string_view::npos) {
        const std::size_t first = text.find_first_not_of(' ');
        if (first == std::string_view::npos) return 0;
        text.remove_prefix(first);
        std::uint32_t v = 0;
        for (char c : text) {
            if (c < '0' || c > '9') break;
            v = v * 10u + std::uint32_t(c - '0');
        }
        if (v != 0 || text.front() == '0') return std::int32_t(v);
        return table.value_of(text);
    }
    const std::int64_t l = reference(text.substr(0, at), table);
    const std::int64_t r = reference(text.substr(at + 1), table);
    const auto cut = [](std::int64_t v) { return std::int32_t(std::uint32_t(std::uint64_t(v))); };
    switch (text[at]) {
    case '*': return cut(l * r);
    case '/': return r == 0 ? 0 : cut(l / r);
    case '+': return cut(l + r);
    case '-': return cut(l - r);
    case '=': return l == r;
    case '<': return l < r;
    case '>': return l > r;
    case '!': return r == 0;
    case '&': return l != 0 && r != 0;
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static platform::QuietBoxes quiet;  // "Too many variables." must not print for every input
    if (size > 4096) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);

    // The first line is a command line; the rest of the input are >SET lines
    // that fill the table first, so names and the 40th-slot rule take part.
    language::VariableTable table;
    std::string_view all = input;
    std::string_view first = all.substr(0, all.find('\n'));
    std::string_view sets = first.size() < all.size() ? all.substr(first.size() + 1) : std::string_view{};
    while (!sets.empty()) {
        const std::size_t nl = sets.find('\n');
        language::set_command(sets.substr(0, nl), table);
        sets = nl == std::string_view::npos ? std::string_view{} : sets.substr(nl + 1);
    }
    check(table.count() <= language::usable_variables);

    std::string line(first);
    language::upper_case_before_quote(line);
    (void)language::classify_line(line);
    (void)language::file_kind(line);

    // Every word of the line.
    std::string_view rest = line;
    while (!rest.empty()) {
        const std::size_t before = rest.size();
        const std::string_view word = language::next_word(rest);
        check(word.size() < language::word_limit);
        check(word.find(' ') == std::string_view::npos);
        check(rest.size() < before);
        check(line.size() >= rest.size() &&
              std::string_view(line).substr(line.size() - rest.size()) == rest);
    }

    const language::CommandLine cl = language::split_command(line);
    check(cl.command == language::find_command(cl.word));
    (void)language::read_seconds(cl.arguments);

    // The whole line as one expression, and each word of it.
    check(language::evaluate(line, table) == reference(line, table));
    std::string words = cl.arguments;
    while (!words.empty()) {
        const std::string word = language::next_word(words);
        check(language::evaluate(word, table) == reference(word, table));
    }
    return 0;
}
