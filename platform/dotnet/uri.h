// System::Uri: the managed runtime's URI escaping.
#pragma once

#include "platform/dotnet/string.h"

namespace System {

class Uri {
 public:
  Uri() = delete;

  // `stringToEscape` escaped for use as URI data (RFC 3986): the UTF-8 bytes
  // of the text, each byte outside the unreserved set A-Z a-z 0-9 - . _ ~
  // written as '%' and two upper-case hex digits. An unpaired surrogate is
  // escaped as U+FFFD ("%EF%BF%BD"). No length limit. Throws
  // ArgumentNullException for a null string.
  static String EscapeDataString(const String& stringToEscape);
};

}  // namespace System
