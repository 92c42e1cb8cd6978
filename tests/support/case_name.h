// Names a parameterised case by its `name` field, so that ctest lists it by
// what it checks and the name stays the same from run to run.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace Engine {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace Engine
