#include "pelvane/platform/dotnet/uri.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "pelvane/platform/charset_codec.h"
#include "pelvane/platform/dotnet/exception.h"
#include "pelvane/platform/dotnet/uri_ansi.h"
#include "pelvane/platform/windows1252_tables.h"

namespace System {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
         byte == '~';
}

// Appends the escaped form of one UTF-8 byte.
template <typename Text>
void AppendEscaped(Text& text, unsigned char byte) {
  if (IsUnreserved(byte)) {
    text.push_back(byte);
  } else {
    text.push_back('%');
    text.push_back(static_cast<unsigned char>(kHex[byte >> 4]));
    text.push_back(static_cast<unsigned char>(kHex[byte & 0xF]));
  }
}

// What one ANSI byte escapes to: the escaped UTF-8 of its code point, at
// most three bytes of three characters each. Sixteen bytes in all, so that
// the escaper copies an entry with one unaligned 16-byte move.
struct alignas(16) Escape {
  char text[15];
  std::uint8_t length;
};

const std::array<Escape, 256>& AnsiEscapes() {
  static const std::unique_ptr<const std::array<Escape, 256>> escapes = [] {
    auto table = std::make_unique<std::array<Escape, 256>>();
    const auto& to_unicode = pelvane::platform::Windows1252().to_unicode;
    for (int byte = 0; byte < 256; ++byte) {
      const char16_t unit = to_unicode[static_cast<std::size_t>(byte)];
      char utf8[4];
      const std::size_t n =
          pelvane::platform::EncodedLength(pelvane::platform::Charset::kUtf8, std::u16string_view(&unit, 1));
      pelvane::platform::Encode(pelvane::platform::Charset::kUtf8, std::u16string_view(&unit, 1), utf8);
      std::string escaped;
      for (std::size_t k = 0; k < n; ++k) AppendEscaped(escaped, static_cast<unsigned char>(utf8[k]));
      Escape& entry = (*table)[static_cast<std::size_t>(byte)];
      std::memset(entry.text, 0, sizeof entry.text);
      std::memcpy(entry.text, escaped.data(), escaped.size());
      entry.length = static_cast<std::uint8_t>(escaped.size());
    }
    return std::unique_ptr<const std::array<Escape, 256>>(std::move(table));
  }();
  return *escapes;
}

}  // namespace

String Uri::EscapeDataString(const String& stringToEscape) {
  if (stringToEscape == nullptr) throw ArgumentNullException("stringToEscape");
  using pelvane::platform::Charset;
  const std::u16string_view text = stringToEscape.View();
  std::string utf8(EncodedLength(Charset::kUtf8, text), '\0');
  Encode(Charset::kUtf8, text, utf8.data());

  std::u16string escaped;
  escaped.reserve(utf8.size());
  for (const char c : utf8) AppendEscaped(escaped, static_cast<unsigned char>(c));
  return String(escaped);
}

namespace detail {

std::string EscapeAnsiDataString(std::string_view ansi) {
  const auto& escapes = AnsiEscapes();
  const auto* s = reinterpret_cast<const unsigned char*>(ansi.data());
  std::size_t length = 0;
  for (std::size_t i = 0; i < ansi.size(); ++i) length += escapes[s[i]].length;
  std::string result(length, '\0');
  char* out = result.data();
  char* const end = out + length;
  std::size_t i = 0;
  // Whole entries while sixteen bytes of room are left; the bytes past an
  // entry's length are overwritten by the next.
  for (; i < ansi.size() && end - out >= 16; ++i) {
    const Escape& entry = escapes[s[i]];
    std::memcpy(out, &entry, sizeof entry);
    out += entry.length;
  }
  for (; i < ansi.size(); ++i) {
    const Escape& entry = escapes[s[i]];
    std::memcpy(out, entry.text, entry.length);
    out += entry.length;
  }
  return result;
}

}  // namespace detail
}  // namespace System
