// The managed runtime's readers of outside text: System::Convert::
// FromBase64String and System::Uri::EscapeDataString, each against an
// independent reading of its rules. The input's bytes are UTF-16 units one
// by one; a byte 0xFF takes the next two bytes as one unit, so surrogates
// and other wide units occur too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/icu_reference.h"
#include "pelvane/platform/dotnet/exception.h"
#include "pelvane/platform/dotnet/system_convert.h"
#include "pelvane/platform/dotnet/uri.h"

namespace {

std::string Units(const std::u16string& text) {
  std::string shown;
  for (const char16_t u : text) shown += std::to_string(static_cast<unsigned>(u)) + ",";
  return shown;
}

int Value(char16_t c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Base64 as the runtime reads it: blanks (tab, LF, CR, space) go first;
// what is left is a multiple of four characters of the alphabet with at most
// two '=' at its very end. Returns false for text it rejects.
bool FromBase64Reference(const std::u16string& text, std::vector<unsigned char>& bytes) {
  std::u16string kept;
  for (const char16_t c : text) {
    if (c != u'\t' && c != u'\n' && c != u'\r' && c != u' ') kept += c;
  }
  if (kept.size() % 4 != 0) return false;
  std::size_t padding = 0;
  while (padding < kept.size() && kept[kept.size() - 1 - padding] == u'=') ++padding;
  if (padding > 2) return false;
  const std::size_t data = kept.size() - padding;
  std::uint32_t bits = 0;
  int count = 0;
  bytes.clear();
  for (std::size_t i = 0; i < data; ++i) {
    const int v = Value(kept[i]);
    if (v < 0) return false;
    bits = bits << 6 | static_cast<std::uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<unsigned char>(bits >> count));
      bits &= (1u << count) - 1;
    }
  }
  return true;
}

std::u16string EscapeReference(const std::u16string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::u16string escaped;
  for (const char c : pelvane_fuzz::Utf8Encode(text)) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
        b == '.' || b == '_' || b == '~') {
      escaped += static_cast<char16_t>(b);
    } else {
      escaped += u'%';
      escaped += static_cast<char16_t>(kHex[b >> 4]);
      escaped += static_cast<char16_t>(kHex[b & 15]);
    }
  }
  return escaped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF && i + 2 < size) {
      text += static_cast<char16_t>(data[i + 1] | data[i + 2] << 8);
      i += 2;
    } else {
      text += static_cast<char16_t>(data[i]);
    }
  }
  const System::String managed(text);

  pelvane_fuzz::ForEachSimdTarget([&](pelvane::simd::Target) {
    std::vector<unsigned char> expected;
    const bool accepted = FromBase64Reference(text, expected);
    bool rejected = false;
    std::vector<unsigned char> got;
    try {
      const System::Array<System::Byte> bytes = System::Convert::FromBase64String(managed);
      FUZZ_CHECK(!(bytes == nullptr), Units(text));
      for (const System::Byte b : bytes.Pin()) got.push_back(b);
    } catch (const System::FormatException&) {
      rejected = true;
    }
    FUZZ_CHECK(rejected != accepted, Units(text));
    FUZZ_CHECK(!accepted || got == expected, Units(text));

    const System::String escaped = System::Uri::EscapeDataString(managed);
    FUZZ_CHECK(std::u16string(escaped.View()) == EscapeReference(text), Units(text));
  });

  static bool nulls_checked = false;
  if (!nulls_checked) {
    nulls_checked = true;
    bool thrown = false;
    try {
      System::Convert::FromBase64String(System::String());
    } catch (const System::ArgumentNullException&) {
      thrown = true;
    }
    FUZZ_CHECK(thrown, "FromBase64String(null)");
    thrown = false;
    try {
      System::Uri::EscapeDataString(System::String());
    } catch (const System::ArgumentNullException&) {
      thrown = true;
    }
    FUZZ_CHECK(thrown, "EscapeDataString(null)");
  }
  return 0;
}
