/*
 * Case-maps a std::string in place, either through a 256-entry table or 16, 32 or 64 bytes at a
 * time, using an add and a signed compare per run and one subtract. Map sends each call to the
 * kernel for the target simd::Active reports. The SSE2 and AVX2 kernels hand the bytes past their
 * last whole block to MapTail, while AVX-512 masks them. upper and lower use the runs and tables
 * of case_map.h, makeLower uses a single ASCII run built here, and toupper and tolower map a copy.
 */
#include "pelvane/text/case_map.h"

#include <immintrin.h>

#include <cstddef>

#include "pelvane/platform/simd_dispatch.h"

namespace {

using case_map_internal::CaseRun;
using case_map_internal::kCaseRuns;

// The table of case_map.h is the definition; the block paths compute the
// same mapping from the same runs of pairs: a byte inside a run moves by
// that run's distance to its counterpart, every other byte stays. A run is
// tested with signed compares after moving it to start at -128, since
// unsigned byte compares are missing below AVX-512.
struct Run {
  char move;     // 0x80 - first byte of the run
  // Adding move puts the run's first byte at -128 as a signed byte, so the run's bytes fill -128
  // up to limit - 1 and every other byte lands at limit or above.
  char limit;    // count - 128
  char distance; // from - to
};

template <bool kUpper>
constexpr Run RunFor(const CaseRun& run) {
  // Subtracting distance turns from into to, so upper reads each run from its lower-case side and
  // lower reads it from its upper-case side.
  const unsigned char from = kUpper ? run.lower_first : run.upper_first;
  const unsigned char to = kUpper ? run.upper_first : run.lower_first;
  return {static_cast<char>(0x80 - from), static_cast<char>(run.count - 128),
          static_cast<char>(from - to)};
}

constexpr std::size_t kRunCount = std::size(kCaseRuns);

// A mapping: its runs for the block paths, its table for the last bytes.
template <std::size_t kCount>
struct Mapping {
  Run runs[kCount];
  const case_map_internal::CaseTable* table;
};

template <bool kUpper>
constexpr Mapping<kRunCount> MappingOf() {
  Mapping<kRunCount> m{{}, kUpper ? &case_map_internal::kToUpper
                                  : &case_map_internal::kToLower};
  for (std::size_t r = 0; r < kRunCount; ++r) {
    m.runs[r] = RunFor<kUpper>(kCaseRuns[r]);
  }
  return m;
}

// MapTail's table for kAsciiLowerMapping, matching that mapping's one run.
constexpr case_map_internal::CaseTable kAsciiLower = [] {
  case_map_internal::CaseTable table{};
  for (int b = 0; b < 256; ++b) {
    table[b] = static_cast<unsigned char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
  }
  return table;
}();

constexpr Mapping<kRunCount> kUpperMapping = MappingOf<true>();
constexpr Mapping<kRunCount> kLowerMapping = MappingOf<false>();
// 'A'-'Z' to 'a'-'z' and nothing else.
constexpr Mapping<1> kAsciiLowerMapping{
    {{static_cast<char>(0x80 - 'A'), static_cast<char>(26 - 128),
      static_cast<char>('A' - 'a')}},
    &kAsciiLower};

template <std::size_t kCount>
void MapTail(const Mapping<kCount>& mapping, char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    data[i] = static_cast<char>(
        (*mapping.table)[static_cast<unsigned char>(data[i])]);
  }
}

template <std::size_t kCount>
void MapSse2(const Mapping<kCount>& mapping, char* data, std::size_t size) {
  std::size_t i = 0;
  // i never passes size, so size - i cannot wrap; the last 0 to 15 bytes go through the table.
  for (; size - i >= 16; i += 16) {
    auto* p = reinterpret_cast<__m128i*>(data + i);
    const __m128i bytes = _mm_loadu_si128(p);
    __m128i distance = _mm_setzero_si128();
    // Or-ing gives a byte its run's distance as long as the byte lies in at most one run; a byte
    // in no run keeps 0 and is stored unchanged.
    for (const Run& r : mapping.runs) {
      // With kAsciiLowerMapping, 'C' (67) plus move 63 is 130, signed -126, which is below limit
      // -102, so 67 - (-32) gives 'c'; 'a' (97) becomes -96 and stays.
      const __m128i inside = _mm_cmplt_epi8(
          _mm_add_epi8(bytes, _mm_set1_epi8(r.move)), _mm_set1_epi8(r.limit));
      distance = _mm_or_si128(
          distance, _mm_and_si128(inside, _mm_set1_epi8(r.distance)));
    }
    _mm_storeu_si128(p, _mm_sub_epi8(bytes, distance));
  }
  MapTail(mapping, data + i, size - i);
}

template <std::size_t kCount>
__attribute__((target("avx2"))) void MapAvx2(const Mapping<kCount>& mapping,
                                             char* data, std::size_t size) {
  std::size_t i = 0;
  for (; size - i >= 32; i += 32) {
    auto* p = reinterpret_cast<__m256i*>(data + i);
    const __m256i bytes = _mm256_loadu_si256(p);
    __m256i distance = _mm256_setzero_si256();
    for (const Run& r : mapping.runs) {
      // AVX2 has no byte less-than, so the SSE2 test is written as a greater-than with its
      // operands swapped.
      const __m256i inside =
          _mm256_cmpgt_epi8(_mm256_set1_epi8(r.limit),
                            _mm256_add_epi8(bytes, _mm256_set1_epi8(r.move)));
      distance = _mm256_or_si256(
          distance, _mm256_and_si256(inside, _mm256_set1_epi8(r.distance)));
    }
    _mm256_storeu_si256(p, _mm256_sub_epi8(bytes, distance));
  }
  MapTail(mapping, data + i, size - i);
}

template <std::size_t kCount>
__attribute__((target("avx512f,avx512bw"), always_inline)) inline __m512i
Map64(const Mapping<kCount>& mapping, __m512i bytes) {
  __m512i distance = _mm512_setzero_si512();
  for (const Run& r : mapping.runs) {
    const __mmask64 inside =
        _mm512_cmplt_epi8_mask(_mm512_add_epi8(bytes, _mm512_set1_epi8(r.move)),
                               _mm512_set1_epi8(r.limit));
    // This uses a masked move instead of an or; it agrees with the narrower kernels when no byte
    // lies in two runs.
    distance =
        _mm512_mask_mov_epi8(distance, inside, _mm512_set1_epi8(r.distance));
  }
  return _mm512_sub_epi8(bytes, distance);
}

template <std::size_t kCount>
__attribute__((target("avx512f,avx512bw"))) void MapAvx512(
    const Mapping<kCount>& mapping, char* data, std::size_t size) {
  std::size_t i = 0;
  for (; size - i >= 64; i += 64) {
    _mm512_storeu_si512(data + i,
                        Map64(mapping, _mm512_loadu_si512(data + i)));
  }
  if (i < size) {
    // The last bytes under a mask: no byte outside the string is touched.
    const __mmask64 live = (__mmask64{1} << (size - i)) - 1;
    _mm512_mask_storeu_epi8(
        data + i, live, Map64(mapping, _mm512_maskz_loadu_epi8(live, data + i)));
  }
}

template <std::size_t kCount>
void Map(const Mapping<kCount>& mapping, char* data, std::size_t size) {
  // Any value other than kAvx512 and kAvx2 reaches the SSE2 kernel after the switch.
  switch (pelvane::simd::Active()) {
    case pelvane::simd::Target::kAvx512: return MapAvx512(mapping, data, size);
    case pelvane::simd::Target::kAvx2: return MapAvx2(mapping, data, size);
    case pelvane::simd::Target::kSse2: break;
  }
  MapSse2(mapping, data, size);
}

}  // namespace

std::string& upper(std::string& s) {
  Map(kUpperMapping, s.data(), s.size());
  return s;
}

std::string& lower(std::string& s) {
  Map(kLowerMapping, s.data(), s.size());
  return s;
}

std::string& makeUpper(std::string& s) { return upper(s); }

// Only 'A' to 'Z' change here, whatever runs case_map.h defines for lower.
std::string& makeLower(std::string& s) {
  Map(kAsciiLowerMapping, s.data(), s.size());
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
