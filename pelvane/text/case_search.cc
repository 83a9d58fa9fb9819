#include "pelvane/text/case_search.h"

#include <cstring>

#include "pelvane/text/case_map.h"
#include "pelvane/text/substring_search.h"

namespace {

// Both searches compare lowered bytes: the code page's case pairs are one to
// one, so two bytes have the same upper case exactly when they have the same
// lower case.
std::size_t FindFolded(const char* text, std::size_t size, const char* needle,
                       std::size_t needle_size, std::size_t from) {
  text_search::Finder finder(needle, needle_size,
                             case_map_internal::kToLower.data(),
                             case_map_internal::kToUpper.data());
  return finder.Find(text, size, from);
}

}  // namespace

const char* find(const char* _Ptr, int _Count, char ch) {
  const char wanted = ::tolower(ch);
  for (int i = 0; i < _Count; ++i) {
    if (::tolower(_Ptr[i]) == wanted) return _Ptr + i;
  }
  return nullptr;
}

int find(const std::string& s, const char* _Ptr, std::string::size_type _Off,
         std::string::size_type _Count) {
  const std::size_t size = s.size();
  if (_Count == 0 && _Off <= size) return static_cast<int>(_Off);
  if (_Off >= size || _Count > size - _Off) return -1;
  const std::size_t pos = FindFolded(s.data(), size, _Ptr, _Count, _Off);
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int find(const std::string& _Left, const char* _Ptr,
         std::string::size_type _Off) {
  return ::find(_Left, _Ptr, _Off, std::strlen(_Ptr));
}

int find(const std::string& _Left, const std::string& _Right,
         std::string::size_type _Off) {
  return ::find(_Left, _Right.data(), _Off, _Right.size());
}

std::string::size_type find_case_insensitive(const std::string& str,
                                             const std::string& what,
                                             std::string::size_type offset) {
  const std::size_t size = str.size();
  if (offset > size || what.size() > size - offset) return std::string::npos;
  // An empty `what` is found at `offset`; found at the very end, it counts as
  // not found.
  if (what.empty()) return offset < size ? offset : std::string::npos;
  return FindFolded(str.data(), size, what.data(), what.size(), offset);
}
