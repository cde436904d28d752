#pragma once
// The base of every test fixture above the platform: each test starts and
// ends with every program-wide table in its start state, whatever the test
// before it left there.

#include <gtest/gtest.h>

#include "player/program_tables.h"

namespace test_support {

template <class Base>
class WithProgramTables : public Base {
protected:
    void SetUp() override { player::reset_program_tables(); }
    void TearDown() override { player::reset_program_tables(); }
};

using ProgramTablesTest = WithProgramTables<::testing::Test>;
template <class Param>
using ProgramTablesTestWithParam = WithProgramTables<::testing::TestWithParam<Param>>;

} // namespace test_support
