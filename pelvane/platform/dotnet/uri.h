// System::Uri: the managed runtime's URI escaping.
//
// A text is escaped as URI data (RFC 3986) through its UTF-8 bytes, an
// unpaired surrogate taking the bytes of U+FFFD: each byte outside the
// unreserved set A-Z a-z 0-9 - . _ ~ is written as '%' and two upper-case hex
// digits. There is no length limit; a null string throws
// ArgumentNullException.
#pragma once

#include "pelvane/platform/dotnet/string.h"

namespace System {

class Uri {
 public:
  Uri() = delete;

  // `stringToEscape` escaped as above; an unpaired surrogate becomes
  // "%EF%BF%BD".
  static String EscapeDataString(const String& stringToEscape);
};

}  // namespace System
