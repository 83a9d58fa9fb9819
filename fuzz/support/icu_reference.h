// ICU called directly as the reference for the two code pages: Windows-1252
// through ICU's converter, UTF-8 through ICU's string functions, both with
// substitution. ICU's own substitute callback drops default-ignorable code
// points (U+200B, U+FEFF, U+FFF7, ...), but the code page writes one '?' for
// every code point it cannot hold, so the callback here always writes '?'.
//
// Wide text is one element per UTF-16 unit; an element above 0xFFFF is no
// unit and pairs with nothing: it is encoded as an unpaired surrogate is
// ('?' or EF BF BD), and the text is converted around it.
#pragma once

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace pelvane_fuzz {

inline void SubstituteEverything(const void*, UConverterFromUnicodeArgs* args, const UChar*,
                                 int32_t, UChar32, UConverterCallbackReason reason,
                                 UErrorCode* status) {
  if (reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR) {
    *status = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, "?", 1, 0, status);
  }
}

inline void Require(UErrorCode status) {
  if (U_FAILURE(status)) std::abort();
}

class Windows1252 {
 public:
  Windows1252() {
    UErrorCode status = U_ZERO_ERROR;
    converter_ = ucnv_open("windows-1252", &status);
    Require(status);
    ucnv_setFromUCallBack(converter_, SubstituteEverything, nullptr, nullptr, nullptr, &status);
    Require(status);
  }
  ~Windows1252() { ucnv_close(converter_); }
  Windows1252(const Windows1252&) = delete;
  Windows1252& operator=(const Windows1252&) = delete;

  std::u16string Decode(const std::string& bytes) {
    std::u16string units(bytes.size() * 2 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(converter_, units.data(), static_cast<int32_t>(units.size()),
                                    bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    Require(status);
    units.resize(static_cast<std::size_t>(n));
    return units;
  }

  std::string Encode(const std::u16string& units) {
    std::string bytes(units.size() * 2 + 1, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_fromUChars(converter_, bytes.data(), static_cast<int32_t>(bytes.size()),
                                      units.data(), static_cast<int32_t>(units.size()), &status);
    Require(status);
    bytes.resize(static_cast<std::size_t>(n));
    return bytes;
  }

 private:
  UConverter* converter_ = nullptr;
};

inline Windows1252& Cp1252() {
  static Windows1252 converter;
  return converter;
}

inline std::u16string Utf8Decode(const std::string& bytes) {
  std::u16string units(bytes.size() + 1, u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(units.data(), static_cast<int32_t>(units.size()), &length, bytes.data(),
                       static_cast<int32_t>(bytes.size()), 0xFFFD, nullptr, &status);
  Require(status);
  units.resize(static_cast<std::size_t>(length));
  return units;
}

inline std::string Utf8Encode(const std::u16string& units) {
  std::string bytes(units.size() * 3 + 1, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(bytes.data(), static_cast<int32_t>(bytes.size()), &length, units.data(),
                     static_cast<int32_t>(units.size()), 0xFFFD, nullptr, &status);
  Require(status);
  bytes.resize(static_cast<std::size_t>(length));
  return bytes;
}

// Wide text in either code page, around elements above 0xFFFF.
inline std::string EncodeWide(bool utf8, const std::wstring& wide) {
  std::string bytes;
  std::u16string piece;
  auto flush = [&] {
    bytes += utf8 ? Utf8Encode(piece) : Cp1252().Encode(piece);
    piece.clear();
  };
  for (const wchar_t w : wide) {
    const auto value = static_cast<std::uint32_t>(w);
    if (value > 0xFFFF) {
      flush();
      bytes += utf8 ? "\xEF\xBF\xBD" : "?";
    } else {
      piece += static_cast<char16_t>(value);
    }
  }
  flush();
  return bytes;
}

// The fuzz input of the code-page targets: one mode byte, then bytes that
// are also read two at a time as UTF-16 units (low byte first). With the mode
// byte's top bit set, wide elements FFxx stand for elements above 0xFFFF,
// which the UTF-16 `units` cannot hold and keep as they are.
struct CodePageInput {
  std::string bytes;
  std::u16string units;
  std::wstring wide;
};

inline CodePageInput ReadCodePageInput(const std::uint8_t* data, std::size_t size) {
  CodePageInput input;
  if (size == 0) return input;
  const bool beyond = (data[0] & 0x80) != 0;
  input.bytes.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  for (std::size_t i = 1; i + 1 < size; i += 2) {
    const auto unit = static_cast<std::uint32_t>(data[i] | data[i + 1] << 8);
    input.units += static_cast<char16_t>(unit);
    const bool above = beyond && (unit >> 8) == 0xFF;
    input.wide += static_cast<wchar_t>(above ? 0x10000 + (unit & 0xFF) * 0x10101 : unit);
  }
  return input;
}

inline std::u16string DecodeBytes(bool utf8, const std::string& bytes) {
  return utf8 ? Utf8Decode(bytes) : Cp1252().Decode(bytes);
}

}  // namespace pelvane_fuzz
