// Reading the outcome of a Windows safe string function (StringCchCopyA and
// its kin).
//
// `SafeStringFnFallita` ("the safe string function failed") is true for a
// failure code, except STRSAFE_E_INSUFFICIENT_BUFFER (0x8007007A): that code
// reports an output cut short to fit its buffer, which counts as success.
// Every success code (zero or positive) is false.
#pragma once

#include "pelvane/platform/windows_types.h"

inline constexpr HRESULT STRSAFE_E_INSUFFICIENT_BUFFER =
    static_cast<HRESULT>(0x8007007Au);

constexpr bool SafeStringFnFallita(HRESULT HR) {
  return FAILED(HR) && HR != STRSAFE_E_INSUFFICIENT_BUFFER;
}
