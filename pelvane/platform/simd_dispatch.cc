/*
 * Detects the widest SIMD target once and reports the one fast paths should use. An atomic lets
 * ScopedTarget force a lower target; each ScopedTarget saves the previous value and restores it,
 * so nested scopes must unwind in reverse order.
 */
#include "pelvane/platform/simd_dispatch.h"

#include <algorithm>
#include <atomic>

namespace pelvane::simd {
namespace {

// -1 while nothing is forced.
std::atomic<int> forced_target{-1};

Target Detect() noexcept {
  // __builtin_cpu_supports reads the data this call fills in.
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vl")) {
    return Target::kAvx512;
  }
  if (__builtin_cpu_supports("avx2")) return Target::kAvx2;
  return Target::kSse2;
}

}  // namespace

Target Supported() noexcept {
  // A function-local static, so detection runs only on the first call.
  static const Target supported = Detect();
  return supported;
}

Target Active() noexcept {
  const int forced = forced_target.load(std::memory_order_relaxed);
  const Target supported = Supported();
  if (forced < 0) return supported;
  // A forced target above the machine's is clamped: forcing kAvx512 on an AVX2 machine gives
  // min(2, 1), kAvx2.
  return static_cast<Target>(std::min(forced, static_cast<int>(supported)));
}

std::vector<Target> AvailableTargets() {
  std::vector<Target> targets;
  // Relies on Target's values running 0, 1, 2 in order of width.
  for (int t = 0; t <= static_cast<int>(Supported()); ++t) {
    targets.push_back(static_cast<Target>(t));
  }
  return targets;
}

const char* Name(Target target) noexcept {
  switch (target) {
    case Target::kSse2: return "SSE2";
    case Target::kAvx2: return "AVX2";
    case Target::kAvx512: return "AVX-512";
  }
  return "?";
}

ScopedTarget::ScopedTarget(Target target) noexcept
    : previous_(forced_target.exchange(static_cast<int>(target))) {}

ScopedTarget::~ScopedTarget() { forced_target.store(previous_); }

}  // namespace pelvane::simd
