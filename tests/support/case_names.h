#pragma once
// Names for the cases of a parameterised test, from the description each
// case carries (`name`): letters and digits kept, every other run of
// characters one '_', so that "composer, Help only" runs as
// Suite/Test.composer_Help_only.
//
//   INSTANTIATE_TEST_SUITE_P(Cases, Exit, ::testing::ValuesIn(cases), test_support::CaseName{});

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace test_support {

inline std::string case_name(std::string_view description)
{
    std::string name;
    bool gap = false;
    for (const char c : description) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap && !name.empty()) name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name.empty() ? "empty" : name;
}

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return case_name(info.param.name);
    }
};

} // namespace test_support
