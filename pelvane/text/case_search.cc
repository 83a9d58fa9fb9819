#include "pelvane/text/case_search.h"

#include <cstring>

#include "pelvane/text/case_map.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t kNotFound = std::string::npos;

bool SameLetter(char a, char b) { return ::tolower(a) == ::tolower(b); }

bool EqualFolded(const char* a, const char* b, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (!SameLetter(a[i], b[i])) return false;
  }
  return true;
}

// The first position p in [from, size - needle_size] at which the needle
// matches; kNotFound when none. Requires needle_size >= 1 and
// from + needle_size <= size.
//
// Each byte matches exactly two bytes at most, its lower and its upper case,
// so a block of 16 candidates is filtered by comparing both its first and its
// last byte against both cases of the needle's first and last byte; only the
// candidates that pass both are compared in full. This keeps the scan at a
// few instructions per 16 bytes, whatever the text.
std::size_t FindFolded(const char* text, std::size_t size, const char* needle,
                       std::size_t needle_size, std::size_t from) {
  const std::size_t last_candidate = size - needle_size;
  std::size_t pos = from;
#if defined(__SSE2__)
  const char first = needle[0];
  const char last = needle[needle_size - 1];
  const __m128i first_lower = _mm_set1_epi8(::tolower(first));
  const __m128i first_upper = _mm_set1_epi8(::toupper(first));
  const __m128i last_lower = _mm_set1_epi8(::tolower(last));
  const __m128i last_upper = _mm_set1_epi8(::toupper(last));
  // A block reads bytes pos .. pos + 15 + needle_size - 1, which stays
  // inside the text while pos + 15 <= last_candidate.
  for (; pos <= last_candidate && last_candidate - pos >= 15; pos += 16) {
    const __m128i heads =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + pos));
    const __m128i tails = _mm_loadu_si128(
        reinterpret_cast<const __m128i*>(text + pos + needle_size - 1));
    const __m128i head_match = _mm_or_si128(_mm_cmpeq_epi8(heads, first_lower),
                                            _mm_cmpeq_epi8(heads, first_upper));
    const __m128i tail_match = _mm_or_si128(_mm_cmpeq_epi8(tails, last_lower),
                                            _mm_cmpeq_epi8(tails, last_upper));
    unsigned mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(head_match, tail_match)));
    while (mask != 0) {
      const std::size_t candidate =
          pos + static_cast<unsigned>(__builtin_ctz(mask));
      if (EqualFolded(text + candidate, needle, needle_size)) return candidate;
      mask &= mask - 1;
    }
  }
#endif
  for (; pos <= last_candidate; ++pos) {
    if (SameLetter(text[pos], needle[0]) &&
        EqualFolded(text + pos, needle, needle_size)) {
      return pos;
    }
  }
  return kNotFound;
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
  return pos == kNotFound ? -1 : static_cast<int>(pos);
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
