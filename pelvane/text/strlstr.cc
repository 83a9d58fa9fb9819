#include "pelvane/text/strlstr.h"

#include <cstring>

char* strlstr(char* _Str, const char* _SubStr) {
  const std::size_t length = std::strlen(_Str);
  const std::size_t sub_length = std::strlen(_SubStr);
  if (sub_length > length) return nullptr;
  // Trying the candidates from the right finds the last occurrence first.
  for (std::size_t pos = length - sub_length + 1; pos-- > 0;) {
    if (std::memcmp(_Str + pos, _SubStr, sub_length) == 0) return _Str + pos;
  }
  return nullptr;
}
