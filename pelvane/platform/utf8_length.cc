#include "pelvane/platform/utf8_length.h"

#include "pelvane/platform/simd_intrinsics.h"

#include <bit>
#include <cstring>

#include "pelvane/platform/simd_dispatch.h"

namespace pelvane::platform {
namespace {

// ---------------------------------------------------------------- SSE2

// One sequence at a time, with the byte ranges of Unicode's table of
// well-formed UTF-8 (Table 3-7); ASCII runs sixteen bytes at a time.
std::size_t LengthSse2(const std::uint8_t* s, std::size_t n) {
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < n) {
    if (s[i] < 0x80) {
      if (n - i >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(block));
        const std::size_t ascii = mask == 0 ? 16 : static_cast<std::size_t>(std::countr_zero(mask));
        i += ascii;
        units += ascii;
      } else {
        ++i;
        ++units;
      }
      continue;
    }
    const unsigned lead = s[i];
    if (lead < 0xC2 || lead > 0xF4) return kIllFormedUtf8;
    const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (n - i < length) return kIllFormedUtf8;
    // The second byte's range depends on the lead; the others are 80..BF.
    unsigned low = 0x80, high = 0xBF;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    if (s[i + 1] < low || s[i + 1] > high) return kIllFormedUtf8;
    for (std::size_t k = 2; k < length; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return kIllFormedUtf8;
    }
    i += length;
    units += length == 4 ? 2 : 1;
  }
  return units;
}

// ---------------------------------------------------------------- lookup tables

// Error classes of a pair of neighbouring bytes, each found by and-ing what
// the first byte's high nibble, its low nibble and the second byte's high
// nibble allow (Keiser and Lemire's tables).
constexpr std::uint8_t kTooShort = 1 << 0;    // lead, then no continuation
constexpr std::uint8_t kTooLong = 1 << 1;     // ASCII, then continuation
constexpr std::uint8_t kOverlong3 = 1 << 2;   // E0 80..9F
constexpr std::uint8_t kTooLarge = 1 << 3;    // F4 90..BF, F5..FF
constexpr std::uint8_t kSurrogate = 1 << 4;   // ED A0..BF
constexpr std::uint8_t kOverlong2 = 1 << 5;   // C0, C1
constexpr std::uint8_t kTooLarge1000 = 1 << 6;
constexpr std::uint8_t kOverlong4 = 1 << 6;   // F0 80..8F
constexpr std::uint8_t kTwoConts = 1 << 7;    // continuation, continuation
constexpr std::uint8_t kCarry = kTooShort | kTooLong | kTwoConts;

constexpr std::uint8_t kByte1High[16] = {
    // 0xxx: ASCII
    kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,
    // 10xx: continuation
    kTwoConts, kTwoConts, kTwoConts, kTwoConts,
    // 1100, 1101: two-byte lead; 1110: three-byte lead; 1111: four-byte lead
    kTooShort | kOverlong2, kTooShort, kTooShort | kOverlong3 | kSurrogate,
    kTooShort | kTooLarge | kTooLarge1000 | kOverlong4};
constexpr std::uint8_t kByte1Low[16] = {
    kCarry | kOverlong3 | kOverlong2 | kOverlong4,  // xxxx0000
    kCarry | kOverlong2,                            // xxxx0001
    kCarry, kCarry,
    kCarry | kTooLarge,                             // xxxx0100
    kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000 | kSurrogate,  // xxxx1101
    kCarry | kTooLarge | kTooLarge1000, kCarry | kTooLarge | kTooLarge1000};
constexpr std::uint8_t kByte2High[16] = {
    // 0xxx: ASCII after a lead
    kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
    // 1000, 1001, 101x: continuations of each range
    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4,
    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,
    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
    // 11xx: a lead after a lead
    kTooShort, kTooShort, kTooShort, kTooShort};

// ---------------------------------------------------------------- AVX2

struct Avx2State {
  __m256i previous;
  __m256i error;
  std::size_t units;
};

__attribute__((target("avx2,popcnt"))) inline __m256i Table256(const std::uint8_t* table) {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table)));
}

__attribute__((target("avx2,popcnt"))) inline void CheckAvx2(Avx2State& state, __m256i in) {
  const __m256i low_nibble = _mm256_set1_epi8(0x0F);
  // The 32 bytes before each byte of `in`, one, two and three back.
  const __m256i shifted = _mm256_permute2x128_si256(state.previous, in, 0x21);
  const __m256i prev1 = _mm256_alignr_epi8(in, shifted, 15);
  const __m256i prev2 = _mm256_alignr_epi8(in, shifted, 14);
  const __m256i prev3 = _mm256_alignr_epi8(in, shifted, 13);
  const __m256i byte1_high = _mm256_shuffle_epi8(
      Table256(kByte1High), _mm256_and_si256(_mm256_srli_epi16(prev1, 4), low_nibble));
  const __m256i byte1_low =
      _mm256_shuffle_epi8(Table256(kByte1Low), _mm256_and_si256(prev1, low_nibble));
  const __m256i byte2_high = _mm256_shuffle_epi8(
      Table256(kByte2High), _mm256_and_si256(_mm256_srli_epi16(in, 4), low_nibble));
  const __m256i special = _mm256_and_si256(_mm256_and_si256(byte1_high, byte1_low), byte2_high);
  // A continuation must stand two after a three- or four-byte lead and three
  // after a four-byte one; the tables flag every continuation pair, and these
  // cancel the flags where one belongs.
  const __m256i third = _mm256_subs_epu8(prev2, _mm256_set1_epi8(static_cast<char>(0xE0 - 0x80)));
  const __m256i fourth = _mm256_subs_epu8(prev3, _mm256_set1_epi8(static_cast<char>(0xF0 - 0x80)));
  const __m256i must_continue =
      _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
  state.error = _mm256_or_si256(state.error, _mm256_xor_si256(must_continue, special));
  // Every byte but a continuation starts a code point, and a four-byte lead
  // starts two units.
  const __m256i starts = _mm256_cmpgt_epi8(in, _mm256_set1_epi8(-65));
  const __m256i four = _mm256_cmpeq_epi8(_mm256_max_epu8(in, _mm256_set1_epi8(static_cast<char>(0xF0))), in);
  state.units += static_cast<std::size_t>(
      std::popcount(static_cast<unsigned>(_mm256_movemask_epi8(starts))) +
      std::popcount(static_cast<unsigned>(_mm256_movemask_epi8(four))));
  state.previous = in;
}

__attribute__((target("avx2,popcnt"))) std::size_t LengthAvx2(const std::uint8_t* s,
                                                              std::size_t n) {
  Avx2State state{_mm256_setzero_si256(), _mm256_setzero_si256(), 0};
  std::size_t i = 0;
  for (; n - i >= 32; i += 32) {
    CheckAvx2(state, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)));
  }
  // The rest, padded with NUL: a sequence cut short at the end then meets an
  // ASCII byte and is flagged. The padding counts one unit a byte.
  alignas(32) std::uint8_t tail[32] = {};
  if (n > i) std::memcpy(tail, s + i, n - i);
  CheckAvx2(state, _mm256_load_si256(reinterpret_cast<const __m256i*>(tail)));
  if (!_mm256_testz_si256(state.error, state.error)) return kIllFormedUtf8;
  return state.units - (32 - (n - i));
}

// ---------------------------------------------------------------- AVX-512

struct Avx512State {
  __m512i previous;
  __m512i error;
  std::size_t units;
};

__attribute__((target(PELVANE_TARGET_AVX512 ",popcnt"))) inline __m512i Table512(const std::uint8_t* table) {
  return _mm512_broadcast_i32x4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table)));
}

__attribute__((target(PELVANE_TARGET_AVX512 ",popcnt"))) inline void CheckAvx512(Avx512State& state, __m512i in) {
  const __m512i low_nibble = _mm512_set1_epi8(0x0F);
  // [last 16 bytes of previous, first 48 of in]: lane k holds lane k - 1.
  const __m512i shifted = _mm512_alignr_epi32(in, state.previous, 12);
  const __m512i prev1 = _mm512_alignr_epi8(in, shifted, 15);
  const __m512i prev2 = _mm512_alignr_epi8(in, shifted, 14);
  const __m512i prev3 = _mm512_alignr_epi8(in, shifted, 13);
  const __m512i byte1_high = _mm512_shuffle_epi8(
      Table512(kByte1High), _mm512_and_si512(_mm512_srli_epi16(prev1, 4), low_nibble));
  const __m512i byte1_low =
      _mm512_shuffle_epi8(Table512(kByte1Low), _mm512_and_si512(prev1, low_nibble));
  const __m512i byte2_high = _mm512_shuffle_epi8(
      Table512(kByte2High), _mm512_and_si512(_mm512_srli_epi16(in, 4), low_nibble));
  const __m512i special = _mm512_and_si512(_mm512_and_si512(byte1_high, byte1_low), byte2_high);
  const __m512i third = _mm512_subs_epu8(prev2, _mm512_set1_epi8(static_cast<char>(0xE0 - 0x80)));
  const __m512i fourth = _mm512_subs_epu8(prev3, _mm512_set1_epi8(static_cast<char>(0xF0 - 0x80)));
  const __m512i must_continue =
      _mm512_and_si512(_mm512_or_si512(third, fourth), _mm512_set1_epi8(static_cast<char>(0x80)));
  state.error = _mm512_or_si512(state.error, _mm512_xor_si512(must_continue, special));
  const __mmask64 starts = _mm512_cmpgt_epi8_mask(in, _mm512_set1_epi8(-65));
  const __mmask64 four = _mm512_cmpge_epu8_mask(in, _mm512_set1_epi8(static_cast<char>(0xF0)));
  state.units += static_cast<std::size_t>(std::popcount(static_cast<std::uint64_t>(starts)) +
                                          std::popcount(static_cast<std::uint64_t>(four)));
  state.previous = in;
}

__attribute__((target(PELVANE_TARGET_AVX512 ",popcnt"))) std::size_t LengthAvx512(const std::uint8_t* s,
                                                                 std::size_t n) {
  Avx512State state{_mm512_setzero_si512(), _mm512_setzero_si512(), 0};
  std::size_t i = 0;
  for (; n - i >= 64; i += 64) CheckAvx512(state, _mm512_loadu_si512(s + i));
  // The rest through a masked load, NUL beyond it (see LengthAvx2).
  const std::size_t rest = n - i;
  const __mmask64 present = rest == 0 ? 0 : (~std::uint64_t{0} >> (64 - rest));
  CheckAvx512(state, _mm512_maskz_loadu_epi8(present, s + i));
  if (_mm512_test_epi8_mask(state.error, state.error) != 0) return kIllFormedUtf8;
  return state.units - (64 - rest);
}

}  // namespace

std::size_t Utf16LengthOfWellFormedUtf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
  switch (simd::Active()) {
    case simd::Target::kAvx512:
      return LengthAvx512(s, bytes.size());
    case simd::Target::kAvx2:
      return LengthAvx2(s, bytes.size());
    case simd::Target::kSse2:
      break;
  }
  return LengthSse2(s, bytes.size());
}

}  // namespace pelvane::platform
