// Run-time choice of the SIMD instruction set for the library's fast paths.
//
// Internal header, not installed. Every fast path is built for SSE2 (the
// x86-64 baseline) and, where it pays, for AVX2 and AVX-512 through GCC/clang
// `target` attributes; it calls `Active()` to pick one. The wider kernels run
// only when the CPU and the operating system support them (cpuid and the
// saved-register check behind `__builtin_cpu_supports`).
//
// Tests force each target in turn with `ScopedTarget`, so that every kernel
// the machine can run is compared with its slow reference:
//
//   for (Target t : AvailableTargets()) {
//     ScopedTarget forced(t);
//     ...
//   }
//
// AVX-512 here means F, BW and VL together (the byte and word instructions on
// 256- and 512-bit registers); a CPU with only some of them counts as AVX2.
#pragma once

#include <vector>

namespace pelvane::simd {

enum class Target : int { kSse2 = 0, kAvx2 = 1, kAvx512 = 2 };

// The widest target this machine supports; computed once.
Target Supported() noexcept;

// The target fast paths use now: Supported(), or a lower one while a
// ScopedTarget forces it.
Target Active() noexcept;

// Every target this machine supports, narrowest first.
std::vector<Target> AvailableTargets();

const char* Name(Target target) noexcept;

// Makes Active() return `target` (or Supported(), if that is narrower) until
// it goes out of scope. For tests and fuzz targets; not thread-safe against
// fast paths running on other threads.
class ScopedTarget {
 public:
  explicit ScopedTarget(Target target) noexcept;
  ~ScopedTarget();
  ScopedTarget(const ScopedTarget&) = delete;
  ScopedTarget& operator=(const ScopedTarget&) = delete;

 private:
  int previous_;
};

}  // namespace pelvane::simd
