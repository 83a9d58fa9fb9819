// Slow, plainly correct forms of the conversions in charset_codec.h: one code
// point at a time, through ICU's UTF-8 and UTF-16 macros and the code page's
// tables, with no fast path at all.
//
// Internal to platform/ and its tests: the fast conversions are held to these
// on random, mutated and boundary inputs for every SIMD target, and fall back
// to the same per-code-point steps for text they cannot take in bulk.
#pragma once

#include <string>
#include <string_view>

namespace pelvane::platform::reference {

std::u16string DecodeUtf8(std::string_view bytes);
std::u16string DecodeWindows1252(std::string_view bytes);

// Wide text: an element above 0xFFFF (or negative) is no UTF-16 unit and is
// encoded like an unpaired surrogate.
std::string EncodeUtf8(std::u16string_view units);
std::string EncodeUtf8(std::wstring_view units);
std::string EncodeWindows1252(std::u16string_view units);
std::string EncodeWindows1252(std::wstring_view units);

}  // namespace pelvane::platform::reference
