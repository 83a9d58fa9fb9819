// Runs a parameterized test once per SIMD target the machine has, with that
// target forced for the test's length (see pelvane/platform/simd_dispatch.h):
//
//   class MyTest : public pelvane_test::EverySimdTarget {};
//   PELVANE_INSTANTIATE_FOR_EVERY_SIMD_TARGET(MyTest);
//   TEST_P(MyTest, ...) { ... }
#pragma once

#include <string>

#include "gtest/gtest.h"
#include "pelvane/platform/simd_dispatch.h"

namespace pelvane_test {

class EverySimdTarget : public testing::TestWithParam<pelvane::simd::Target> {
 protected:
  EverySimdTarget() : forced_(GetParam()) {}

 private:
  pelvane::simd::ScopedTarget forced_;
};

// "SSE2", "AVX2", "AVX512": the target's name as a test name may hold it.
inline std::string SimdTargetName(const testing::TestParamInfo<pelvane::simd::Target>& info) {
  std::string name = pelvane::simd::Name(info.param);
  std::erase(name, '-');
  return name;
}

}  // namespace pelvane_test

#define PELVANE_INSTANTIATE_FOR_EVERY_SIMD_TARGET(fixture)                                \
  INSTANTIATE_TEST_SUITE_P(EveryTarget, fixture,                                         \
                           testing::ValuesIn(pelvane::simd::AvailableTargets()),         \
                           pelvane_test::SimdTargetName)
