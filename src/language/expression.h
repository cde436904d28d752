#pragma once
// Expressions over numbers and variables, as command arguments write them.
//
// An expression is numbers, variable names and the operators "&*/+-=<>!"
// written without spaces. There is no precedence: the text is split at its
// leftmost operator and both sides are evaluated the same way, so operators
// group from the right ("2*3+4" is 2*(3+4) = 14, "10-2-3" is 10-(2-3) = 11,
// "-5" is 0-5). Both sides are always evaluated. All arithmetic is 32-bit and
// wraps round instead of overflowing.
//
//   *  /  +  -   arithmetic; "/" truncates toward zero
//   =  <  >      1 when the comparison holds (signed), else 0
//   !            1 when the right side is 0, else 0; the left side is ignored
//   &            1 when both sides are not 0, else 0
//
// Dividing by zero gives 0, without a message: a card that divides by a
// variable not set yet goes on playing.
//
// An operand (the text between operators, without the spaces around it) is a
// number when its decimal value, read as far as digits go, is not 0 or when it
// begins with "0": "12AB" is 12, "0" and "0X" are 0. Anything else is a
// variable name: its value, or 0 when there is no such variable. An empty
// operand is 0.
//
// The text itself is not changed.

#include <cstdint>
#include <string_view>

namespace language {

class VariableTable;

inline constexpr std::string_view operator_characters = "&*/+-=<>!";

// Evaluates with the given table.
std::int32_t evaluate(std::string_view text, const VariableTable& table);

// >SET name expression: the first word of the arguments is the name, all of
// the remaining text is the value's expression, evaluated in and set in `table`.
void set_command(std::string_view arguments, VariableTable& table);

} // namespace language
