#pragma once
// The base of test fixtures above the platform: each test starts and ends
// with the program-wide tables below the player (the codecs' shared tables)
// in their start state, whatever the test before it left there.
// The player's own state needs no reset: a test makes a player::Player of
// its own (player_fixture.h), fresh by construction.

#include <gtest/gtest.h>

#include "codecs/shared_tables.h"

namespace test_support {

inline void reset_shared_tables()
{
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
