#include "pelvane/text/case_map.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using case_map_internal::CaseRun;
using case_map_internal::kCaseRuns;

// Maps every byte of `data` to upper (or lower) case. The table of
// case_map.h is the definition; the block path computes the same mapping
// from the same runs of pairs, 16 bytes at a time: a byte inside a run moves
// by that run's distance to its counterpart, every other byte stays.
template <bool kUpper>
void MapCase(char* data, std::size_t size) {
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; size - i >= 16; i += 16) {
    const __m128i bytes =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    __m128i distance = _mm_setzero_si128();
    for (const CaseRun& run : kCaseRuns) {
      const unsigned char from = kUpper ? run.lower_first : run.upper_first;
      const unsigned char to = kUpper ? run.upper_first : run.lower_first;
      // Unsigned `byte - from < count`, with signed compares: adding
      // 0x80 - from moves the run to start at -128.
      const __m128i moved =
          _mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80 - from)));
      const __m128i inside = _mm_cmplt_epi8(
          moved, _mm_set1_epi8(static_cast<char>(run.count - 128)));
      distance = _mm_or_si128(
          distance,
          _mm_and_si128(inside, _mm_set1_epi8(static_cast<char>(from - to))));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(data + i),
                     _mm_sub_epi8(bytes, distance));
  }
#endif
  const auto& table =
      kUpper ? case_map_internal::kToUpper : case_map_internal::kToLower;
  for (; i < size; ++i) {
    data[i] = static_cast<char>(table[static_cast<unsigned char>(data[i])]);
  }
}

}  // namespace

std::string& upper(std::string& s) {
  MapCase<true>(s.data(), s.size());
  return s;
}

std::string& lower(std::string& s) {
  MapCase<false>(s.data(), s.size());
  return s;
}

std::string& makeUpper(std::string& s) { return upper(s); }

std::string& makeLower(std::string& s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

std::string toupper(const std::string& s) {
  std::string result = s;
  upper(result);
  return result;
}

std::string tolower(const std::string& s) {
  std::string result = s;
  lower(result);
  return result;
}
