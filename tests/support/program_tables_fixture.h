#pragma once
// The base of test fixtures above the platform. Nothing below the shell
// keeps program-wide tables any more: a test makes a player::Player of its
// own (player_fixture.h), and a codec or card build object of its own,
// fresh by construction. The base stays so that fixtures name one root.

#include <gtest/gtest.h>

namespace test_support {

template <class Base>
class WithProgramTables : public Base {};

using ProgramTablesTest = WithProgramTables<::testing::Test>;
template <class Param>
using ProgramTablesTestWithParam = WithProgramTables<::testing::TestWithParam<Param>>;

} // namespace test_support
