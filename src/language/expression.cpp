#include "language/expression.h"

#include <array>
#include <limits>

#include "language/variables.h"
#include "language/words.h"

namespace language {

namespace {

// 32-bit arithmetic that wraps round, done on unsigned values so that no
// overflow is undefined.
std::int32_t wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }
std::uint32_t bits(std::int32_t v) { return static_cast<std::uint32_t>(v); }

std::int32_t apply(char op, std::int32_t left, std::int32_t right)
{
    switch (op) {
    case '*': return wrap(bits(left) * bits(right));
    case '/':
        if (right == 0) return 0;
        if (left == std::numeric_limits<std::int32_t>::min() && right == -1) return left;
        return left / right;
    case '+': return wrap(bits(left) + bits(right));
    case '-': return wrap(bits(left) - bits(right));
    case '=': return left == right ? 1 : 0;
    case '<': return left < right ? 1 : 0;
    case '>': return left > right ? 1 : 0;
    case '!': return right == 0 ? 1 : 0;
    case '&': return (left != 0 && right != 0) ? 1 : 0;
    default: return 0;
    }
}

std::int32_t operand_value(std::string_view text, const VariableTable& table)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return 0;
    text.remove_prefix(first);

    std::uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
    }
    if (value != 0 || text.front() == '0') return wrap(value);
    return table.value_of(text);
}

// Which characters are operators, by character: the lines read are short,
// and find_last_of would search the set of operators anew for every one.
constexpr std::array<bool, 256> operator_table = [] {
    std::array<bool, 256> table{};
    for (const char c : operator_characters) table[static_cast<unsigned char>(c)] = true;
    return table;
}();

// The place of the last operator character of `text`, npos when it has none.
std::size_t last_operator(std::string_view text)
{
    for (std::size_t i = text.size(); i-- > 0;)
        if (operator_table[static_cast<unsigned char>(text[i])]) return i;
    return std::string_view::npos;
}

} // namespace

std::int32_t evaluate(std::string_view text, const VariableTable& table)
{
    // Splitting at the leftmost operator again and again leaves a single
    // operand on the left each time: a0 op0 (a1 op1 (a2 ...)). So the value
    // folds from the right end, one operator at a time.
    std::size_t at = last_operator(text);
    if (at == std::string_view::npos) return operand_value(text, table);
    std::int32_t result = operand_value(text.substr(at + 1), table);
    while (true) {
        const char op = text[at];
        text = text.substr(0, at);
        at = last_operator(text);
        const std::size_t begin = (at == std::string_view::npos) ? 0 : at + 1;
        result = apply(op, operand_value(text.substr(begin), table), result);
        if (at == std::string_view::npos) return result;
    }
}

void set_command(std::string_view arguments, VariableTable& table)
{
    const std::string_view name = next_word(arguments);
    table.set(name, evaluate(arguments, table));
}

} // namespace language
