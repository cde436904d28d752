#pragma once
// The base of test fixtures above the platform: each test starts and ends
// with the program-wide tables below the player (the card reader's file and
// image tables, the card build's state and output, the codecs' shared
// tables) in their start state, whatever the test before it left there.
// The player's own state needs no reset: a test makes a player::Player of
// its own (player_fixture.h), fresh by construction.

#include <gtest/gtest.h>

#include "cardfile/build_state.h"
#include "cardfile/card_writer.h"
#include "cardfile/file_table.h"
#include "codecs/shared_tables.h"

namespace test_support {

inline void reset_shared_tables()
{
    cardfile::file_table().clear();
    cardfile::image_table().clear();
    cardfile::build_state() = cardfile::BuildState{};
    cardfile::discard_card_output();
    cardfile::card_output() = cardfile::CardOutput{};
    codecs::reset_shared_tables();
}

template <class Base>
class WithProgramTables : public Base {
protected:
    void SetUp() override { reset_shared_tables(); }
    void TearDown() override { reset_shared_tables(); }
};

using ProgramTablesTest = WithProgramTables<::testing::Test>;
template <class Param>
using ProgramTablesTestWithParam = WithProgramTables<::testing::TestWithParam<Param>>;

} // namespace test_support
