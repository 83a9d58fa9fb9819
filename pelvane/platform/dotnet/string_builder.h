// System::Text::StringBuilder: managed text built by appending.
//
// Only what the conversions use: appending a 32-bit integer as its decimal
// digits (a leading '-' when negative, no grouping, no '+') and reading the
// text as a new managed string.
#pragma once

#include <string>

#include "pelvane/platform/dotnet/string.h"
#include "pelvane/platform/dotnet/types.h"

namespace System::Text {

class StringBuilder {
 public:
  StringBuilder() = default;

  StringBuilder& Append(Int32 value);

  // A new string holding the text appended so far; never null.
  String ToString() const { return String(text_); }

 private:
  std::u16string text_;
};

}  // namespace System::Text
