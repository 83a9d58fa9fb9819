// The UTF-16 length of well-formed UTF-8, found without decoding it: the
// measuring half of a conversion, a validity check plus a count.
//
// Internal to platform/. One kernel per SIMD target (see simd_dispatch.h):
// SSE2 checks one sequence at a time past the ASCII runs; AVX2 and AVX-512
// check 32 or 64 bytes at once with nibble lookup tables (the classification
// of Keiser and Lemire, "Validating UTF-8 In Less Than One Instruction Per
// Byte"). All give the same answer; tests hold each to ICU.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pelvane::platform {

inline constexpr std::size_t kIllFormedUtf8 = SIZE_MAX;

// The number of UTF-16 units `bytes` decodes to when it is well-formed UTF-8
// (two for each four-byte sequence, one for every other one); kIllFormedUtf8
// when it is not, which leaves the count to the full decoder's substitution
// rules.
std::size_t Utf16LengthOfWellFormedUtf8(std::string_view bytes);

}  // namespace pelvane::platform
