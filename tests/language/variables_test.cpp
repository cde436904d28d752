/*
 * Checks how the variable table treats names and what it does when full. Names are trimmed, ended
 * at a zero byte, cut to 15 characters and matched without regard to case, in storing and in
 * lookup alike. Lookups cover 39 names; a further new one goes to slot 39, which they never reach,
 * and raises a message that the fixture's recorder catches.
 */
#include "language/variables.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/message_box.h"

namespace language {
namespace {

// Each test works on a table of its own, made fresh with the fixture.
class Variables : public ::testing::Test {
protected:
    void set_variable(std::string_view name, std::int32_t value) { table.set(name, value); }
    std::int32_t variable_value(std::string_view name) const { return table.value_of(name); }
    VariableTable& variables() { return table; }

    VariableTable table;
    platform::BoxRecorder boxes;
};

TEST_F(Variables, NamesIgnoreLetterCase)
{
    set_variable("score", 7);
    EXPECT_EQ(variable_value("SCORE"), 7);
    set_variable("Score", 9);
    EXPECT_EQ(variable_value("score"), 9);
    EXPECT_EQ(variables().count(), 1u);
    EXPECT_EQ(variables().slot(0).name_view(), "score");  // stored as first written
}

TEST_F(Variables, UnknownNameIsZeroWithoutMessage)
{
    EXPECT_EQ(variable_value("NOBODY"), 0);
    // Only find() can tell an unknown name from a variable holding 0.
    EXPECT_FALSE(variables().find("NOBODY").has_value());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Variables, SpacesAroundANameAreNotPartOfIt)
{
    set_variable("#START ", 120);
    EXPECT_EQ(variable_value("#START"), 120);
    EXPECT_EQ(variable_value("  #start  "), 120);
    set_variable("#MY LABEL", 5);  // a space inside stays
    EXPECT_EQ(variable_value("#MY LABEL"), 5);
    // A name must match as a whole; the beginning of "#MY LABEL" does not find it.
    EXPECT_EQ(variable_value("#MY"), 0);
}

TEST_F(Variables, LongNamesAreCutToFifteenCharacters)
{
    set_variable("#INTRODUCTION_ONE", 100);  // 17 characters
    EXPECT_EQ(variables().slot(0).name_view(), "#INTRODUCTION_O");
    // Lookup has to cut the name as storing did, or the full name would no longer be found.
    EXPECT_EQ(variable_value("#INTRODUCTION_ONE"), 100);
    EXPECT_EQ(variable_value("#INTRODUCTION_O"), 100);
    // Alike in the first 15 characters: the same variable.
    set_variable("#INTRODUCTION_OTHER", 200);
    EXPECT_EQ(variables().count(), 1u);
    EXPECT_EQ(variable_value("#INTRODUCTION_ONE"), 200);
}

TEST_F(Variables, ANameEndsAtAZeroByte)
{
    using namespace std::string_view_literals;
    // The sv suffix keeps the length of the literal; as a plain C string it would already end at
    // the zero byte.
    set_variable("AB\0CD"sv, 4);
    EXPECT_EQ(variable_value("AB"), 4);
    set_variable("AB\0XY"sv, 5);
    EXPECT_EQ(variables().count(), 1u);
    EXPECT_EQ(variable_value("AB\0ZZ"sv), 5);
}

TEST_F(Variables, EmptyNameIsNotStored)
{
    set_variable("", 3);
    // Only spaces, so nothing remains after trimming and no slot is taken.
    set_variable("   ", 4);
    EXPECT_EQ(variables().count(), 0u);
    EXPECT_EQ(variable_value(""), 0);
}

TEST_F(Variables, FortiethNameIsLostWithAMessage)
{
    // V0 to V38 receive 1 to 39, which fills the table without a message.
    for (int i = 0; i < 39; ++i) set_variable("V" + std::to_string(i), i + 1);
    EXPECT_EQ(variables().count(), 39u);
    EXPECT_TRUE(boxes.boxes().empty());

    set_variable("EXTRA", 500);
    ASSERT_EQ(boxes.lines(), (std::vector<std::string>{"Vorlin: Too many variables."}));
    EXPECT_EQ(boxes.boxes()[0].style, platform::box::ok | platform::box::icon_exclamation);
    // The count stays at 39 although slot 39 was written, so the next new name lands in the same
    // slot.
    EXPECT_EQ(variables().count(), 39u);
    EXPECT_EQ(variable_value("EXTRA"), 0);               // lookups never reach the 40th slot
    EXPECT_EQ(variables().slot(39).name_view(), "EXTRA");
    EXPECT_EQ(variables().slot(39).value, 500);

    set_variable("OTHER", 600);                          // the next new name overwrites it
    EXPECT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(variables().slot(39).name_view(), "OTHER");

    set_variable("v5", 66);                              // known names still change, quietly
    EXPECT_EQ(variable_value("V5"), 66);
    EXPECT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(variable_value("V38"), 39);
}

TEST_F(Variables, ClearEmptiesTheTable)
{
    // 39 names fit and the other six go to slot 39 in turn, leaving V44 there. clear() must empty
    // that slot as well, although the count does not include it.
    for (int i = 0; i < 45; ++i) set_variable("V" + std::to_string(i), i);
    table.clear();
    EXPECT_EQ(variables().count(), 0u);
    EXPECT_EQ(variable_value("V1"), 0);
    EXPECT_EQ(variables().slot(39).name_view(), "");
    set_variable("NEW", 1);
    EXPECT_EQ(variable_value("NEW"), 1);
}

TEST_F(Variables, TablesOfTheirOwnAreIndependent)
{
    VariableTable mine;
    mine.set("A", 1);
    EXPECT_EQ(mine.value_of("a"), 1);
    EXPECT_EQ(variable_value("A"), 0);
}

} // namespace
} // namespace language
