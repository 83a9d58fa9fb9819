// System::Convert: the managed runtime's conversions between base types.
//
// Only the members the library calls; each group is defined in its own
// source file (system_convert_base64.cc, system_convert_decimal.cc).
#pragma once

#include "pelvane/platform/dotnet/array.h"
#include "pelvane/platform/dotnet/decimal.h"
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

  // `value` to 15 significant digits, as the runtime rounds it: scaled by a
  // power of ten in double arithmetic to a 15-digit integer (16 digits when
  // the estimate of its magnitude falls short), that integer rounded half to
  // even on the double's remaining fraction, and trailing zeros dropped from
  // the places after the point, at most 14. So 0.1 gives 0.1 (1, scale 1),
  // and -0.99999999999999956 gives -1.0 (10, scale 1). Magnitudes below
  // 2^-95, subnormals and zeros give +0 (no sign is kept for zero); the
  // scale never exceeds 28, so smaller magnitudes lose digits. Throws
  // OverflowException for a magnitude of 2^96 or more, an infinity or NaN.
  static Decimal ToDecimal(double value);

  // The coefficient as a double divided by ten to the scale in double
  // arithmetic, then negated when the sign is set: close, but not always
  // correctly rounded (1E-28 gives 1.0 / 1e28). A negative zero gives -0.0.
  static double ToDouble(const Decimal& value);
};

}  // namespace System
