// System::Convert: the managed runtime's conversions between base types.
//
// Only the members the library calls; each group is defined in its own
// source file (system_convert_base64.cc, ...).
#pragma once

#include "pelvane/platform/dotnet/array.h"
#include "pelvane/platform/dotnet/string.h"
#include "pelvane/platform/dotnet/types.h"

namespace System {

class Convert {
 public:
  Convert() = delete;

  // The bytes that base64 text stands for (RFC 4648's alphabet, '='
  // padding). Tab, LF, CR and space are skipped anywhere, also among the
  // padding. The rest must be a multiple of 4 characters long and hold only
  // A-Z a-z 0-9 + / and at most two '=', all at its end; the bits left over
  // before the padding may be non-zero and are dropped. Text with no
  // characters but white space gives an empty array. Throws
  // ArgumentNullException for a null `s` and FormatException for any other
  // text.
  static Array<Byte> FromBase64String(const String& s);
};

}  // namespace System
