/*
 * Reference conversions that step one code point at a time: decoding reads bytes through ICU's
 * UTF-8 macro or the code page's byte table, and both encoders share NextCodePoint, so unpaired
 * surrogates and out-of-range wide elements are replaced identically before either writes bytes.
 */
#include "pelvane/platform/charset_reference.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <type_traits>

#include "pelvane/platform/windows1252_tables.h"

namespace pelvane::platform::reference {
namespace {

// Goes through the unsigned type first, so a negative wide element becomes a large value, e.g. -1
// gives 0xFFFFFFFF and then U+FFFD.
template <typename Unit>
std::uint32_t UnitValue(Unit unit) {
  return static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Unit>>(unit));
}

// The code point at units[i], moving i past it: a pair joined, U+FFFD for an
// unpaired surrogate or an element above 0xFFFF.
template <typename Unit>
UChar32 NextCodePoint(std::basic_string_view<Unit> units, std::size_t& i) {
  const std::uint32_t unit = UnitValue(units[i++]);
  if (unit > 0xFFFF) return 0xFFFD;
  if (!U16_IS_SURROGATE(unit)) return static_cast<UChar32>(unit);
  // Only a lead followed by a trail joins; a lone trail, or a lead at the end, consumes just
  // itself, so D800 0041 gives U+FFFD then 'A'.
  if (U16_IS_SURROGATE_LEAD(unit) && i < units.size() && U16_IS_TRAIL(UnitValue(units[i]))) {
    return U16_GET_SUPPLEMENTARY(unit, UnitValue(units[i++]));
  }
  return 0xFFFD;
}

template <typename Unit>
std::string EncodeUtf8Of(std::basic_string_view<Unit> units) {
  std::string bytes;
  for (std::size_t i = 0; i < units.size();) {
    const UChar32 c = NextCodePoint(units, i);
    char buffer[4];
    std::size_t n = 0;
    // Every c here is a scalar value, never a surrogate, so at most four bytes fit the buffer.
    U8_APPEND_UNSAFE(buffer, n, c);
    bytes.append(buffer, n);
  }
  return bytes;
}

template <typename Unit>
std::string EncodeWindows1252Of(std::basic_string_view<Unit> units) {
  const auto& from_unicode = Windows1252().from_unicode;
  std::string bytes;
  for (std::size_t i = 0; i < units.size();) {
    // c is at most 0xFFFF unless a pair joined, which keeps the table index in range.
    const UChar32 c = NextCodePoint(units, i);
    // No code point outside the BMP is in the code page: '?' once per code
    // point, as for every other unmapped one.
    bytes.push_back(c > 0xFFFF ? '?' : static_cast<char>(from_unicode[static_cast<std::size_t>(c)]));
  }
  return bytes;
}

}  // namespace

std::u16string DecodeUtf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const auto length = static_cast<std::int64_t>(bytes.size());
  std::u16string units;
  for (std::int64_t i = 0; i < length;) {
    UChar32 c;
    // Advances i past one code point, or one maximal ill-formed subpart yielding U+FFFD.
    U8_NEXT_OR_FFFD(s, i, length, c);
    if (c <= 0xFFFF) {
      units.push_back(static_cast<char16_t>(c));
    } else {
      units.push_back(U16_LEAD(c));
      units.push_back(U16_TRAIL(c));
    }
  }
  return units;
}

std::u16string DecodeWindows1252(std::string_view bytes) {
  const auto& to_unicode = Windows1252().to_unicode;
  std::u16string units;
  for (const char byte : bytes) units.push_back(to_unicode[static_cast<unsigned char>(byte)]);
  return units;
}

std::string EncodeUtf8(std::u16string_view units) { return EncodeUtf8Of(units); }
std::string EncodeUtf8(std::wstring_view units) { return EncodeUtf8Of(units); }
std::string EncodeWindows1252(std::u16string_view units) { return EncodeWindows1252Of(units); }
std::string EncodeWindows1252(std::wstring_view units) { return EncodeWindows1252Of(units); }

}  // namespace pelvane::platform::reference
