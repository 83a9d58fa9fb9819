#include "pelvane/text/strlstr.h"

#include <cstring>

#include "pelvane/text/two_way.h"

char* strlstr(char* _Str, const char* _SubStr) {
  const std::size_t length = std::strlen(_Str);
  const std::size_t sub_length = std::strlen(_SubStr);
  if (sub_length > length) return nullptr;
  // The last occurrence is the first one in the reversed text of the
  // reversed substring; the two-way search finds it in linear time, however
  // many overlapping near-matches the text holds.
  const auto* text = reinterpret_cast<const unsigned char*>(_Str);
  const auto* sub = reinterpret_cast<const unsigned char*>(_SubStr);
  const text_search::TwoWayNeedle needle(
      [sub, sub_length](std::size_t i) { return sub[sub_length - 1 - i]; },
      sub_length);
  const std::size_t found = needle.Search(
      [text, length](std::size_t i) { return text[length - 1 - i]; }, length,
      0);
  if (found == length && sub_length != 0) return nullptr;
  return _Str + (length - sub_length - found);
}
