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
#include "fuzz/support/runtime_base64_reference.h"
#include "pelvane/platform/dotnet/exception.h"
#include "pelvane/platform/dotnet/system_convert.h"
#include "pelvane/platform/dotnet/uri.h"

namespace {

// This gives each unit in decimal followed by a comma, so u"A\xD800" shows as "65,55296,".
std::string Units(const std::u16string& text) {
  std::string shown;
  for (const char16_t u : text) shown += std::to_string(static_cast<unsigned>(u)) + ",";
  return shown;
}

// The text is encoded as UTF-8, with U+FFFD for unpaired surrogates, and each byte outside A-Z,
// a-z, 0-9 and "-._~" becomes %XX with uppercase hex. For example, U+00E9 becomes C3 A9, which
// gives "%C3%A9".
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
    // A 0xFF byte joins the next two bytes (low byte first) only when both exist, so FF 3D D8
    // gives the unit 0xD83D. A 0xFF among the last two bytes stays the single unit 0x00FF.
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
    // The reference's verdict and bytes are computed once per SIMD target, next to the call they
    // judge.
    const bool accepted = pelvane_fuzz::FromBase64Reference(text, expected);
    bool rejected = false;
    std::vector<unsigned char> got;
    try {
      const System::Array<System::Byte> bytes = System::Convert::FromBase64String(managed);
      FUZZ_CHECK(!(bytes == nullptr), Units(text));
      for (const System::Byte b : bytes.Pin()) got.push_back(b);
    } catch (const System::FormatException&) {
      rejected = true;
    }
    // Exactly one of the two must hold: the reference accepts and no FormatException was thrown,
    // or it rejects and one was.
    FUZZ_CHECK(rejected != accepted, Units(text));
    // The bytes are compared only on acceptance, because `got` is empty after a throw.
    FUZZ_CHECK(!accepted || got == expected, Units(text));

    const System::String escaped = System::Uri::EscapeDataString(managed);
    FUZZ_CHECK(std::u16string(escaped.View()) == EscapeReference(text), Units(text));
  });

  // The static flag keeps the null-argument checks to the first input the process runs, since they
  // do not depend on the input.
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
