#include "pelvane/text/substring_search.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "pelvane/platform/simd_dispatch.h"

namespace text_search {

const unsigned char kSameByte[256] = {
#define PELVANE_ROW(r)                                                      \
  r + 0, r + 1, r + 2, r + 3, r + 4, r + 5, r + 6, r + 7, r + 8, r + 9,     \
      r + 10, r + 11, r + 12, r + 13, r + 14, r + 15
    PELVANE_ROW(0),   PELVANE_ROW(16),  PELVANE_ROW(32),  PELVANE_ROW(48),
    PELVANE_ROW(64),  PELVANE_ROW(80),  PELVANE_ROW(96),  PELVANE_ROW(112),
    PELVANE_ROW(128), PELVANE_ROW(144), PELVANE_ROW(160), PELVANE_ROW(176),
    PELVANE_ROW(192), PELVANE_ROW(208), PELVANE_ROW(224), PELVANE_ROW(240),
#undef PELVANE_ROW
};

namespace {

constexpr std::size_t kNotFound = std::string::npos;

// Where a filtered scan leaves its matches: up to `max` of them, none
// overlapping another (a match starts at `next` or later).
struct Matches {
  std::size_t* found;
  std::size_t max;
  std::size_t count = 0;
  std::size_t next = 0;
  bool full() const { return count == max; }
};

// What a filtered scan ends with: done (its matches are all there are, or
// as many as were asked for), or the position from which the two-way
// search must go on.
struct ScanEnd {
  enum Kind { kDone, kGiveUp } kind;
  std::size_t pos;
};

// The filter's allowance of compared bytes: a few per byte passed, plus a
// few needles' worth, so that ordinary text never runs out of it.
constexpr std::size_t Allowance(std::size_t passed, std::size_t m) {
  return 4 * passed + 4 * m + 256;
}

struct Needle {
  const unsigned char* bytes;  // folded
  std::size_t size;
  const unsigned char* fold;
  const unsigned char* first;  // the two bytes matching the first byte
  const unsigned char* last;   // and the last
};

bool MatchesAt(const unsigned char* text, const Needle& nd) {
  if (nd.fold == kSameByte && nd.size > 16) {
    return std::memcmp(text, nd.bytes, nd.size) == 0;
  }
  for (std::size_t i = 0; i < nd.size; ++i) {
    if (nd.fold[text[i]] != nd.bytes[i]) return false;
  }
  return true;
}

// Candidates in `mask` (bit k: position pos + k) compared in full, lowest
// first, skipping those that would overlap a match; `work` counts the bytes
// compared. True when the matches are full.
inline bool TryCandidates(const unsigned char* text, std::size_t pos,
                          std::uint64_t mask, const Needle& nd,
                          std::size_t& work, Matches& matches) {
  while (mask != 0) {
    const std::size_t candidate =
        pos + static_cast<unsigned>(__builtin_ctzll(mask));
    mask &= mask - 1;
    if (candidate < matches.next) continue;
    work += nd.size;
    if (MatchesAt(text + candidate, nd)) {
      matches.found[matches.count++] = candidate;
      matches.next = candidate + nd.size;
      if (matches.full()) return true;
    }
  }
  return false;
}

// One byte at a time, for the last few candidates.
ScanEnd ScanTail(const unsigned char* text, std::size_t pos,
                 std::size_t last_candidate, const Needle& nd,
                 Matches& matches) {
  if (pos < matches.next) pos = matches.next;
  while (pos <= last_candidate && !matches.full()) {
    if (nd.fold[text[pos]] == nd.bytes[0] && MatchesAt(text + pos, nd)) {
      matches.found[matches.count++] = pos;
      pos += nd.size;
      matches.next = pos;
    } else {
      ++pos;
    }
  }
  return {ScanEnd::kDone, 0};
}

// The filter over blocks of 16 (SSE2) or 32 (AVX2) candidates. A block
// reads bytes pos .. pos + kBlock - 1 + size - 1, inside the text while
// pos + kBlock - 1 <= last_candidate.
#define PELVANE_FILTER_SCAN(kBlock, Filter)                                  \
  std::size_t work = 0;                                                     \
  std::size_t pos = from;                                                   \
  for (; last_candidate - pos >= kBlock - 1 && pos <= last_candidate;       \
       pos += kBlock) {                                                     \
    const std::uint64_t mask = Filter;                                      \
    if (mask == 0) continue;                                                \
    if (TryCandidates(text, pos, mask, nd, work, matches)) {                \
      return {ScanEnd::kDone, 0};                                           \
    }                                                                       \
    if (work > Allowance(pos - from, nd.size)) {                            \
      return {ScanEnd::kGiveUp,                                             \
              matches.next > pos + kBlock ? matches.next : pos + kBlock};   \
    }                                                                       \
    /* The next block starts no earlier than the last match's end. */      \
    if (matches.next > pos + kBlock) pos = matches.next - kBlock;          \
  }                                                                         \
  return ScanTail(text, pos, last_candidate, nd, matches)

ScanEnd ScanSse2(const unsigned char* text, std::size_t from,
                 std::size_t last_candidate, const Needle& nd,
                 Matches& matches) {
  const __m128i f1 = _mm_set1_epi8(static_cast<char>(nd.first[0]));
  const __m128i f2 = _mm_set1_epi8(static_cast<char>(nd.first[1]));
  const __m128i l1 = _mm_set1_epi8(static_cast<char>(nd.last[0]));
  const __m128i l2 = _mm_set1_epi8(static_cast<char>(nd.last[1]));
  auto filter = [&](std::size_t at) {
    const __m128i heads =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    const __m128i tails = _mm_loadu_si128(
        reinterpret_cast<const __m128i*>(text + at + nd.size - 1));
    const __m128i head = _mm_or_si128(_mm_cmpeq_epi8(heads, f1),
                                      _mm_cmpeq_epi8(heads, f2));
    const __m128i tail = _mm_or_si128(_mm_cmpeq_epi8(tails, l1),
                                      _mm_cmpeq_epi8(tails, l2));
    return static_cast<std::uint64_t>(
        static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(head, tail))));
  };
  PELVANE_FILTER_SCAN(16, filter(pos));
}

// Bit k: candidate k of the 32 at `at` has a first and a last byte that
// match.
__attribute__((target("avx2"), always_inline)) inline std::uint64_t FilterAvx2(
    const unsigned char* at, std::size_t size, __m256i f1, __m256i f2,
    __m256i l1, __m256i l2) {
  const __m256i heads =
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i tails =
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + size - 1));
  const __m256i head =
      _mm256_or_si256(_mm256_cmpeq_epi8(heads, f1), _mm256_cmpeq_epi8(heads, f2));
  const __m256i tail =
      _mm256_or_si256(_mm256_cmpeq_epi8(tails, l1), _mm256_cmpeq_epi8(tails, l2));
  return static_cast<std::uint64_t>(static_cast<unsigned>(
      _mm256_movemask_epi8(_mm256_and_si256(head, tail))));
}

__attribute__((target("avx2"))) ScanEnd ScanAvx2(const unsigned char* text,
                                                 std::size_t from,
                                                 std::size_t last_candidate,
                                                 const Needle& nd,
                                                 Matches& matches) {
  const __m256i f1 = _mm256_set1_epi8(static_cast<char>(nd.first[0]));
  const __m256i f2 = _mm256_set1_epi8(static_cast<char>(nd.first[1]));
  const __m256i l1 = _mm256_set1_epi8(static_cast<char>(nd.last[0]));
  const __m256i l2 = _mm256_set1_epi8(static_cast<char>(nd.last[1]));
  PELVANE_FILTER_SCAN(32, FilterAvx2(text + pos, nd.size, f1, f2, l1, l2));
}

#undef PELVANE_FILTER_SCAN

}  // namespace

Finder::Finder(const char* needle, std::size_t size, const unsigned char* fold,
               const unsigned char* partner)
    : needle_(size, '\0'),
      fold_(fold),
      wide_(pelvane::simd::Active() >= pelvane::simd::Target::kAvx2) {
  for (std::size_t i = 0; i < size; ++i) {
    needle_[i] = static_cast<char>(fold[static_cast<unsigned char>(needle[i])]);
  }
  if (size > 0) {
    first_[0] = static_cast<unsigned char>(needle_.front());
    first_[1] = partner[first_[0]];
    last_[0] = static_cast<unsigned char>(needle_.back());
    last_[1] = partner[last_[0]];
  }
}

std::size_t Finder::TwoWay(const char* text, std::size_t n, std::size_t from) {
  if (!two_way_) {
    two_way_.emplace(
        [this](std::size_t i) { return static_cast<unsigned char>(needle_[i]); },
        needle_.size());
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* fold = fold_;
  const std::size_t pos = two_way_->Search(
      [bytes, fold](std::size_t i) { return fold[bytes[i]]; }, n, from);
  return pos == n ? kNotFound : pos;
}

std::size_t Finder::Find(const char* text, std::size_t n, std::size_t from) {
  const std::size_t m = needle_.size();
  if (from > n) return kNotFound;
  if (m == 0) return from;
  std::size_t found;
  return FindMany(text, n, from, &found, 1) == 1 ? found : kNotFound;
}

std::size_t Finder::FindMany(const char* text, std::size_t n, std::size_t from,
                             std::size_t* found, std::size_t max) {
  const std::size_t m = needle_.size();
  if (m == 0 || from > n || m > n - from || max == 0) return 0;
  Matches matches{found, max};
  // Once the filter has given up on a needle, it gives up on it again.
  if (!two_way_) {
    const auto* folded = reinterpret_cast<const unsigned char*>(needle_.data());
    const Needle nd{folded, m, fold_, first_, last_};
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const std::size_t last_candidate = n - m;
    const ScanEnd end =
        wide_ ? ScanAvx2(bytes, from, last_candidate, nd, matches)
              : ScanSse2(bytes, from, last_candidate, nd, matches);
    if (end.kind == ScanEnd::kDone) return matches.count;
    from = end.pos;
  }
  while (!matches.full()) {
    const std::size_t pos = TwoWay(text, n, from);
    if (pos == kNotFound) break;
    found[matches.count++] = pos;
    from = pos + m;
  }
  return matches.count;
}

}  // namespace text_search
