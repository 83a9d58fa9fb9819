// What every fuzz target shares: a check that turns a disagreement into a
// crash libFuzzer keeps, and a loop over the SIMD targets this machine runs.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pelvane/platform/simd_dispatch.h"

namespace pelvane_fuzz {

[[noreturn]] inline void Fail(const char* file, int line, const char* what,
                              const std::string& detail) {
  std::fprintf(stderr, "%s:%d: check failed: %s %s\n", file, line, what, detail.c_str());
  std::abort();
}

// Runs `body` once under each SIMD target the machine offers, narrowest
// first, so that every fast path meets the same input.
template <typename Body>
void ForEachSimdTarget(Body&& body) {
  for (const pelvane::simd::Target target : pelvane::simd::AvailableTargets()) {
    pelvane::simd::ScopedTarget forced(target);
    body(target);
  }
}

// Printable form of bytes for failure messages.
inline std::string Hex(const void* data, std::size_t size) {
  static const char kDigits[] = "0123456789ABCDEF";
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::string text;
  for (std::size_t i = 0; i < size && i < 256; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0xF];
  }
  if (size > 256) text += "...";
  return text;
}
inline std::string Hex(const std::string& s) { return Hex(s.data(), s.size()); }

}  // namespace pelvane_fuzz

// Aborts with the condition's text and `detail` (a std::string) when `cond`
// is false.
#define FUZZ_CHECK(cond, detail)                                            \
  do {                                                                      \
    if (!(cond)) ::pelvane_fuzz::Fail(__FILE__, __LINE__, #cond, (detail)); \
  } while (0)
