// The Windows-1252 code page as two tables, read from ICU's converter.
//
// Internal to platform/: the fast conversions and their slow references in
// charset_codec.cc and charset_reference.cc both map through these, so the
// two can differ only in how they walk the text.
//
// Built on first use under thread-safe static initialization, read-only after
// that. Throws std::runtime_error when ICU has no windows-1252 converter or
// it is not the code page expected (ASCII to itself, every byte to one BMP
// code point).
#pragma once

#include <array>

namespace pelvane::platform {

struct Windows1252Tables {
  std::array<char16_t, 256> to_unicode;
  // Indexed by UTF-16 unit; '?' where the code page has no byte.
  std::array<unsigned char, 0x10000> from_unicode;
};

const Windows1252Tables& Windows1252();

}  // namespace pelvane::platform
