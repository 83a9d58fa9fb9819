#include "pelvane/text/space_compare.h"

#include <string_view>

bool cmp(const std::string& s1, const std::string& s2) {
  std::size_t i = 0;
  std::size_t j = 0;
  const std::size_t n1 = s1.size();
  const std::size_t n2 = s2.size();
  // The end test comes before the skipping of spaces, so spaces that only one
  // text has left after the other is used up are not skipped.
  while (i < n1 && j < n2) {
    while (i < n1 && s1[i] == ' ') ++i;
    while (j < n2 && s2[j] == ' ') ++j;
    if (i == n1 || j == n2 || s1[i] != s2[j]) break;
    ++i;
    ++j;
  }
  return i == n1 && j == n2;
}

bool cmpIgnoreTrailSpaces(const std::string& s1, const std::string& s2) {
  const std::string_view a(s1.data(), s1.find_last_not_of(' ') + 1);
  const std::string_view b(s2.data(), s2.find_last_not_of(' ') + 1);
  return a == b;
}
