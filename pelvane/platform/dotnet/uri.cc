#include "pelvane/platform/dotnet/uri.h"

#include <string>

#include "pelvane/platform/charset_codec.h"
#include "pelvane/platform/dotnet/exception.h"

namespace System {
namespace {

bool IsUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
         byte == '~';
}

}  // namespace

String Uri::EscapeDataString(const String& stringToEscape) {
  if (stringToEscape == nullptr) throw ArgumentNullException("stringToEscape");
  using pelvane::platform::Charset;
  const std::u16string_view text = stringToEscape.View();
  std::string utf8(EncodedLength(Charset::kUtf8, text), '\0');
  Encode(Charset::kUtf8, text, utf8.data());

  constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string escaped;
  escaped.reserve(utf8.size());
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      escaped.push_back(byte);
    } else {
      escaped.append({u'%', kHex[byte >> 4], kHex[byte & 0xF]});
    }
  }
  return String(escaped);
}

}  // namespace System
