#include "pelvane/platform/dotnet/string_builder.h"

#include <cstdint>

namespace System::Text {

StringBuilder& StringBuilder::Append(Int32 value) {
  // The magnitude in 64 bits, so that the lowest Int32 negates safely.
  std::int64_t magnitude = value;
  if (magnitude < 0) {
    text_.push_back(u'-');
    magnitude = -magnitude;
  }
  char16_t digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count > 0) text_.push_back(digits[--count]);
  return *this;
}

}  // namespace System::Text
