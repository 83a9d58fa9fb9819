// Conversion between bytes and UTF-16 code units in the two character sets
// the platform stand-ins know: Windows-1252 (the ANSI code page) and UTF-8.
//
// Internal to platform/: the Windows code-page functions and the managed
// runtime's ANSI marshalling both convert through here, so they agree.
//
// Conversions never fail and never stop early:
//  - Windows-1252 decodes every byte to one code unit, with ICU's mapping
//    (the five bytes the code page leaves undefined, 0x81 0x8D 0x8F 0x90 0x9D,
//    decode to U+0081 ... U+009D, as on Windows). Encoding writes '?' for a
//    code point the code page cannot hold (no best-fit), one '?' per code
//    point: a surrogate pair gives one '?', an unpaired surrogate one '?'.
//  - UTF-8 decodes an ill-formed sequence to U+FFFD, one per maximal subpart
//    (Unicode's recommended practice), and encodes an unpaired surrogate as
//    U+FFFD (EF BF BD).
// UTF-16 units travel in char16_t (managed strings) or in wchar_t
// (std::wstring, one element per UTF-16 unit however wide wchar_t is). A
// wchar_t above 0xFFFF is no UTF-16 unit; it is encoded like an unpaired
// surrogate.
//
// The tables for Windows-1252 are taken from ICU's converter on first use,
// under thread-safe static initialization; after that every function here
// only reads shared data, so all may run on many threads at once.
//
// The fast paths pick their SIMD width at run time (simd_dispatch.h); every
// width gives the same result as the slow forms in charset_reference.h.
#pragma once

#include <cstddef>
#include <string_view>

namespace pelvane::platform {

enum class Charset { kWindows1252, kUtf8 };

// The number of UTF-16 units that `bytes` decodes to.
std::size_t DecodedLength(Charset charset, std::string_view bytes);
// Writes DecodedLength(charset, bytes) units to `out`.
void Decode(Charset charset, std::string_view bytes, char16_t* out);
void Decode(Charset charset, std::string_view bytes, wchar_t* out);

// The number of bytes that `units` encodes to.
std::size_t EncodedLength(Charset charset, std::u16string_view units);
std::size_t EncodedLength(Charset charset, std::wstring_view units);
// Writes EncodedLength(charset, units) bytes to `out`.
void Encode(Charset charset, std::u16string_view units, char* out);
void Encode(Charset charset, std::wstring_view units, char* out);

}  // namespace pelvane::platform
