/*
 * Both sides are lowered byte by byte and compared, stopping at the first difference. equal checks
 * the lengths first, so one index can serve both strings.
 */
#include "pelvane/text/case_compare.h"

#include "pelvane/text/case_map.h"

bool lower_test(char l, char r) { return ::tolower(l) == ::tolower(r); }

bool equal(const std::string& s1, const std::string& s2) {
  if (s1.size() != s2.size()) return false;
  for (std::size_t i = 0; i < s1.size(); ++i) {
    if (::tolower(s1[i]) != ::tolower(s2[i])) return false;
  }
  return true;
}

int compare(const char* _Ptr1, const char* _Ptr2, int _Count) {
  for (int i = 0; i < _Count; ++i) {
    // Casting to signed char makes lowered values order as signed bytes: 0xE9 becomes -23 and
    // orders before 'a' (97).
    const auto a = static_cast<signed char>(::tolower(_Ptr1[i]));
    const auto b = static_cast<signed char>(::tolower(_Ptr2[i]));
    if (a != b) return a > b ? 1 : -1;
  }
  return 0;
}
