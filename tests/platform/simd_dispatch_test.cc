/*
 * Checks SIMD dispatch. AvailableTargets runs from SSE2 up to the machine's best target, and
 * Active reports that best target by default. A ScopedTarget forces a target for its lifetime and
 * restores the previous one when it ends, and scopes nest.
 */
#include "pelvane/platform/simd_dispatch.h"

#include "gtest/gtest.h"

namespace {

using pelvane::simd::Active;
using pelvane::simd::AvailableTargets;
using pelvane::simd::ScopedTarget;
using pelvane::simd::Supported;
using pelvane::simd::Target;

TEST(SimdDispatchTest, EveryMachineHasSse2AndListsUpToItsBest) {
  const auto targets = AvailableTargets();
  ASSERT_FALSE(targets.empty());
  EXPECT_EQ(targets.front(), Target::kSse2);
  EXPECT_EQ(targets.back(), Supported());
  EXPECT_EQ(Active(), Supported());
}

TEST(SimdDispatchTest, ForcingNestsAndNeverExceedsTheMachine) {
  {
    ScopedTarget outer(Target::kSse2);
    EXPECT_EQ(Active(), Target::kSse2);
    {
      ScopedTarget inner(Target::kAvx512);
      // A forced target above Supported() is capped at it, and an inner scope may raise the target
      // above the outer one's.
      EXPECT_EQ(Active(), Supported());
    }
    // Leaving the inner scope restores the outer SSE2, not the default.
    EXPECT_EQ(Active(), Target::kSse2);
  }
  EXPECT_EQ(Active(), Supported());
}

}  // namespace
