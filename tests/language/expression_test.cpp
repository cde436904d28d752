/*
 * Checks how the text of an expression becomes a signed 32-bit value, and how the set command
 * stores such a value under a name. Most tests hand a table of texts and results to expect_all,
 * which evaluates them against the fixture's variables. The text is split at its leftmost operator
 * and all that follows is evaluated as one operand, so grouping runs to the right.
 */
#include "language/expression.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/message_box.h"
#include "language/variables.h"

namespace language {
namespace {

constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();

// Each test evaluates with a table of its own, made fresh with the fixture.
class Expression : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_variable("X", 3);
        // Set as a value because a minus sign in the text is an operator: "-7/2" is 0-(7/2), while
        // "N/2" divides -7 itself.
        set_variable("N", -7);
        set_variable("AB12", 99);
        set_variable("MIN", int_min);
        // Z is never set.
    }
    void set_variable(std::string_view name, std::int32_t value) { table.set(name, value); }
    std::int32_t variable_value(std::string_view name) const { return table.value_of(name); }
    const VariableTable& variables() const { return table; }
    std::int32_t evaluate(std::string_view text) const { return language::evaluate(text, table); }
    std::int32_t evaluate(std::string_view text, const VariableTable& other) const
    {
        // Without the qualifier the name would find this member again and recurse without end.
        return language::evaluate(text, other);
    }
    void set_command(std::string_view arguments) { language::set_command(arguments, table); }

    VariableTable table;
    platform::BoxRecorder boxes;
};

struct Case {
    const char* text;
    std::int32_t value;
};

void expect_all(const VariableTable& table, std::initializer_list<Case> cases)
{
    for (const auto& c : cases) EXPECT_EQ(evaluate(c.text, table), c.value) << '"' << c.text << '"';
}

// "2+3*4" is 14 under the usual precedence too; "2*3+4" tells the rules apart, with 14 instead of
// 10.
TEST_F(Expression, LeftmostOperatorSplitsWithoutPrecedence)
{
    expect_all(table, {
        {"", 0},
        {"7", 7},
        {"2*3+4", 14},     // 2*(3+4)
        {"10-2-3", 11},    // 10-(2-3)
        {"-5", -5},        // 0-5
        {"2+3*4", 14},
        {"8/2*2", 2},      // 8/(2*2)
        {"1<2<3", 0},      // 1<(2<3) = 1<1
        {"-7/2", -3},      // 0-(7/2)
        {"5+", 5},         // a missing operand is 0
        {"*", 0},
        {"+++", 0},
    });
}

TEST_F(Expression, ComparisonsAndNot)
{
    // In "!!X" the first operator takes "!X", which is 0, and gives 1. A lone "!" negates a
    // missing operand, hence 1.
    expect_all(table, {
        {"X=3", 1}, {"X=4", 0}, {"X<4", 1}, {"X<3", 0}, {"X>2", 1}, {"X>3", 0},
        {"N<0", 1}, {"N>0", 0},                 // signed comparison
        {"!X", 0}, {"!Z", 1}, {"!0", 1}, {"!", 1},
        {"5!0", 1}, {"5!7", 0}, {"0!7", 0},     // the left side is ignored
        {"!!X", 1},
    });
}

TEST_F(Expression, NumbersVersusNames)
{
    // The first character decides between number and name. 4294967297 is 2^32 + 1, which leaves 1.
    expect_all(table, {
        {"0", 0},
        {"0X", 0},          // begins with 0: a number
        {"007", 7},
        {"12AB", 12},       // digits as far as they go
        {"12AB+1", 13},
        {"AB12", 99},       // a name
        {"ab12", 99},
        {"Z", 0},           // unknown: 0
        {"X+5 ", 8},        // spaces around an operand do not count
        {" 5", 5},
        {"4294967297", 1},  // numbers wrap round in 32 bits
    });
}

TEST_F(Expression, DivisionTruncatesTowardZeroAndByZeroIsZero)
{
    // Rounding down would make N/2 -4. Dividing by zero must also stay silent, which the recorder
    // confirms below.
    expect_all(table, {
        {"7/2", 3}, {"N/2", -3}, {"N/N", 1},
        {"5/0", 0}, {"5/Z", 0}, {"20/2/5", 0},  // 20/(2/5) = 20/0
        {"0/0", 0},
    });
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Expression, AndIsTrueWhenBothSidesAreNotZero)
{
    // A logical and: 2&4 is 1, where a bitwise one would give 0.
    expect_all(table, {{"1&1", 1}, {"2&4", 1}, {"X&0", 0}, {"0&X", 0}, {"Z&1", 0}, {"N&X", 1}, {"&", 0}});
}

TEST_F(Expression, ArithmeticWrapsIn32Bits)
{
    // Signed overflow is undefined in C++, so the wrap has to be produced deliberately.
    // 65536*65536 is 2^32 and leaves 0.
    expect_all(table, {
        {"2147483647+1", int_min},
        {"MIN-1", int_max},
        {"65536*65536", 0},
        {"MIN/-1", int_min},  // MIN/(0-1): the one quotient that does not fit
        {"MIN*-1", int_min},
    });
}

TEST_F(Expression, LongExpressionsNeedNoDeepRecursion)
{
    // Grouping to the right would nest one call per operator, 100000 deep, if done by plain
    // recursion.
    std::string text = "1";
    for (int i = 0; i < 100000; ++i) text += "+1";
    EXPECT_EQ(evaluate(text), 100001);
}

TEST_F(Expression, TableOfItsOwn)
{
    VariableTable mine;
    mine.set("X", 40);
    EXPECT_EQ(evaluate("X+2", mine), 42);
    EXPECT_EQ(evaluate("X+2"), 5);
}

TEST_F(Expression, SetCommand)
{
    set_command("score 5+2");
    EXPECT_EQ(evaluate("SCORE"), 7);
    set_command("SCORE SCORE+1");
    EXPECT_EQ(evaluate("score"), 8);
    set_command("  Y   10");
    EXPECT_EQ(variable_value("Y"), 10);
    set_command("EMPTY");
    // find() returns an optional, so this passes only if EMPTY was really stored; value_of() gives
    // 0 for unknown names too.
    EXPECT_EQ(variables().find("EMPTY"), 0);
    const std::size_t before = variables().count();
    set_command("");
    EXPECT_EQ(variables().count(), before);
}

} // namespace
} // namespace language
