// SSE2 (the baseline) works through tables: the two characters of every
// 12-bit value, and per-place values already shifted into their 24-bit
// group with a mark for characters outside the alphabet. AVX2 and AVX-512
// work on 24 and 48 bytes at a time: bytes spread to one group per 32-bit
// word and cut into 6-bit values with multiplies, values turned into
// characters with one small table lookup; characters classified by their
// two nibbles, turned into values by an offset per nibble, and packed with
// multiply-adds.
#include "pelvane/platform/base64_kernels.h"

#include <immintrin.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "pelvane/platform/simd_dispatch.h"

namespace pelvane::platform::base64_kernels {
namespace {

// RFC 4648's alphabet. The kernels' callers have rules of their own for
// everything else (padding, white space, what a bad character means).
constexpr char kAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';

// ---- Tables (SSE2) ----------------------------------------------------------

// The characters of the 12-bit value v: the first in the low byte, so that a
// little-endian store writes them in order.
constexpr std::array<std::uint16_t, 4096> kPairs = [] {
  std::array<std::uint16_t, 4096> pairs{};
  for (unsigned v = 0; v < pairs.size(); ++v) {
    const auto first = static_cast<unsigned char>(kAlphabet[v >> 6]);
    const auto second = static_cast<unsigned char>(kAlphabet[v & 63]);
    pairs[v] = static_cast<std::uint16_t>(first | (second << 8));
  }
  return pairs;
}();

std::uint64_t LoadBigEndian64(const unsigned char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return __builtin_bswap64(w);
}

// Two groups: six bytes in (eight read), eight characters out.
void EncodeTwoGroups(const unsigned char* in, char* out) {
  const std::uint64_t w = LoadBigEndian64(in);
  const std::uint64_t chars =
      std::uint64_t{kPairs[w >> 52]} |
      std::uint64_t{kPairs[(w >> 40) & 0xFFF]} << 16 |
      std::uint64_t{kPairs[(w >> 28) & 0xFFF]} << 32 |
      std::uint64_t{kPairs[(w >> 16) & 0xFFF]} << 48;
  std::memcpy(out, &chars, sizeof chars);
}

void EncodeGroup(const unsigned char* in, char* out) {
  const unsigned word = unsigned{in[0]} << 16 | unsigned{in[1]} << 8 | in[2];
  out[0] = kAlphabet[word >> 18];
  out[1] = kAlphabet[(word >> 12) & 63];
  out[2] = kAlphabet[(word >> 6) & 63];
  out[3] = kAlphabet[word & 63];
}

// Groups one by one (two at a time while eight bytes can be read).
void EncodeTail(const unsigned char* in, std::size_t groups, char* out) {
  std::size_t g = 0;
  for (; groups - g >= 3; g += 2) EncodeTwoGroups(in + 3 * g, out + 4 * g);
  for (; g < groups; ++g) EncodeGroup(in + 3 * g, out + 4 * g);
}

// Set in a group's word when one of its characters is outside the alphabet.
constexpr std::uint32_t kUnusual = 0xFF000000u;

// kPlace[k][c]: the value of character c in place k of a group, shifted to
// its bits in the group's 24-bit word, or kUnusual.
constexpr std::array<std::array<std::uint32_t, 256>, 4> kPlace = [] {
  std::array<std::array<std::uint32_t, 256>, 4> place{};
  for (auto& values : place) values.fill(kUnusual);
  for (unsigned v = 0; v < 64; ++v) {
    const auto c = static_cast<unsigned char>(kAlphabet[v]);
    for (unsigned k = 0; k < 4; ++k) place[k][c] = v << (18 - 6 * k);
  }
  return place;
}();

std::uint32_t GroupWord(const unsigned char* in) {
  return kPlace[0][in[0]] | kPlace[1][in[1]] | kPlace[2][in[2]] |
         kPlace[3][in[3]];
}

void StoreGroup(std::uint32_t word, unsigned char* out) {
  out[0] = static_cast<unsigned char>(word >> 16);
  out[1] = static_cast<unsigned char>(word >> 8);
  out[2] = static_cast<unsigned char>(word);
}

// Group by group, stopping at the first unusual one.
std::size_t DecodeTail(const unsigned char* in, std::size_t groups,
                       unsigned char* out) {
  for (std::size_t g = 0; g < groups; ++g) {
    const std::uint32_t word = GroupWord(in + 4 * g);
    if ((word & kUnusual) != 0) return g;
    StoreGroup(word, out + 3 * g);
  }
  return groups;
}

std::size_t DecodeSse2(const unsigned char* in, std::size_t groups,
                       unsigned char* out) {
  std::size_t g = 0;
  // Four groups per step, tested together.
  for (; groups - g >= 4; g += 4) {
    const unsigned char* p = in + 4 * g;
    const std::uint32_t w1 = GroupWord(p), w2 = GroupWord(p + 4);
    const std::uint32_t w3 = GroupWord(p + 8), w4 = GroupWord(p + 12);
    if (((w1 | w2 | w3 | w4) & kUnusual) != 0) break;
    unsigned char* o = out + 3 * g;
    StoreGroup(w1, o);
    StoreGroup(w2, o + 3);
    StoreGroup(w3, o + 6);
    StoreGroup(w4, o + 9);
  }
  return g + DecodeTail(in + 4 * g, groups - g, out + 3 * g);
}

// ---- AVX2 -------------------------------------------------------------------

#define PELVANE_AVX2 __attribute__((target("avx2")))
#define PELVANE_AVX512 __attribute__((target("avx2,avx512f,avx512bw")))

// Each 128-bit lane: the three bytes of a group as b1 b0 b2 b1 in each
// 32-bit word, so that a 16-bit half holds the bits of two characters.
#define PELVANE_SPREAD_BYTES \
  1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10
// Offset from a character class (see Translate) to its character.
#define PELVANE_CLASS_OFFSETS \
  71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 65, 0, 0
// Character classification by nibble: a character is outside the alphabet
// when the bits of its low and its high nibble meet.
#define PELVANE_LOW_NIBBLE_CLASS                                          \
  0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, \
      0x1B, 0x1B, 0x1B, 0x1A
#define PELVANE_HIGH_NIBBLE_CLASS                                         \
  0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, \
      0x10, 0x10, 0x10, 0x10
// Offset from a character to its value, by high nibble ('/' one below).
#define PELVANE_VALUE_OFFSETS \
  0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0
// The three bytes of each 32-bit word, high byte first.
#define PELVANE_PACK_BYTES \
  2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1

PELVANE_AVX2 inline __m256i Lanes(__m128i lane) {
  return _mm256_broadcastsi128_si256(lane);
}

// 24 bytes (in the low 12 of each lane, spread) to their 32 characters.
PELVANE_AVX2 inline __m256i EncodeSpread256(__m256i in) {
  in = _mm256_shuffle_epi8(in, Lanes(_mm_setr_epi8(PELVANE_SPREAD_BYTES)));
  const __m256i hi = _mm256_mulhi_epu16(
      _mm256_and_si256(in, _mm256_set1_epi32(0x0FC0FC00)),
      _mm256_set1_epi32(0x04000040));
  const __m256i lo = _mm256_mullo_epi16(
      _mm256_and_si256(in, _mm256_set1_epi32(0x003F03F0)),
      _mm256_set1_epi32(0x01000010));
  const __m256i values = _mm256_or_si256(hi, lo);
  // Classes: 0-25 -> 13, 26-51 -> 0, 52-61 -> 1-10, '+' 11, '/' 12.
  __m256i cls = _mm256_subs_epu8(values, _mm256_set1_epi8(51));
  const __m256i capital = _mm256_cmpgt_epi8(_mm256_set1_epi8(26), values);
  cls = _mm256_or_si256(cls, _mm256_and_si256(capital, _mm256_set1_epi8(13)));
  return _mm256_add_epi8(
      values,
      _mm256_shuffle_epi8(Lanes(_mm_setr_epi8(PELVANE_CLASS_OFFSETS)), cls));
}

PELVANE_AVX2 void EncodeAvx2(const unsigned char* in, std::size_t groups,
                             char* out) {
  std::size_t g = 0;
  // Eight groups per step; the load reads 32 bytes for their 24.
  for (; (groups - g) * 3 >= 32; g += 8) {
    const __m256i bytes = _mm256_permutevar8x32_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 3 * g)),
        _mm256_setr_epi32(0, 1, 2, 2, 3, 4, 5, 5));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * g),
                        EncodeSpread256(bytes));
  }
  EncodeTail(in + 3 * g, groups - g, out + 4 * g);
}

// 32 characters to their values; false when one is outside the alphabet.
PELVANE_AVX2 inline bool Values256(__m256i chars, __m256i& values) {
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  const __m256i high = _mm256_and_si256(_mm256_srli_epi32(chars, 4), nibble);
  const __m256i low = _mm256_and_si256(chars, nibble);
  const __m256i low_class =
      _mm256_shuffle_epi8(Lanes(_mm_setr_epi8(PELVANE_LOW_NIBBLE_CLASS)), low);
  const __m256i high_class = _mm256_shuffle_epi8(
      Lanes(_mm_setr_epi8(PELVANE_HIGH_NIBBLE_CLASS)), high);
  if (!_mm256_testz_si256(low_class, high_class)) return false;
  const __m256i slash = _mm256_cmpeq_epi8(chars, _mm256_set1_epi8('/'));
  const __m256i offset =
      _mm256_shuffle_epi8(Lanes(_mm_setr_epi8(PELVANE_VALUE_OFFSETS)),
                          _mm256_add_epi8(slash, high));
  values = _mm256_add_epi8(chars, offset);
  return true;
}

// Values of eight groups to their 24 bytes, in the low 12 bytes of each lane.
PELVANE_AVX2 inline __m256i Pack256(__m256i values) {
  const __m256i pairs =
      _mm256_maddubs_epi16(values, _mm256_set1_epi32(0x01400140));
  const __m256i words = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
  return _mm256_shuffle_epi8(words, Lanes(_mm_setr_epi8(PELVANE_PACK_BYTES)));
}

PELVANE_AVX2 std::size_t DecodeAvx2(const unsigned char* in,
                                    std::size_t groups, unsigned char* out) {
  std::size_t g = 0;
  for (; groups - g >= 8; g += 8) {
    __m256i values;
    if (!Values256(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * g)),
            values)) {
      break;
    }
    const __m256i bytes = _mm256_permutevar8x32_epi32(
        Pack256(values), _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
    unsigned char* o = out + 3 * g;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o),
                     _mm256_castsi256_si128(bytes));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o + 16),
                     _mm256_extracti128_si256(bytes, 1));
  }
  return g + DecodeTail(in + 4 * g, groups - g, out + 3 * g);
}

// A line of the stream and string forms: 45 bytes, 60 characters, CR LF.
constexpr std::size_t kLineBytes = 45;
constexpr std::size_t kLineChars = 62;

PELVANE_AVX2 inline __m256i Spread256(const unsigned char* in) {
  return _mm256_permutevar8x32_epi32(
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in)),
      _mm256_setr_epi32(0, 1, 2, 2, 3, 4, 5, 5));
}

// Whole lines while 53 bytes can be read: the line's last 24 bytes are
// encoded again from byte 21, over the first block's last group.
PELVANE_AVX2 std::size_t EncodeLinesAvx2(const unsigned char* in,
                                         std::size_t n, std::size_t k,
                                         std::size_t lines, char* out) {
  for (; k < lines && n - kLineBytes * k >= 53; ++k) {
    const unsigned char* i = in + kLineBytes * k;
    char* o = out + kLineChars * k;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(o),
                        EncodeSpread256(Spread256(i)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(o + 28),
                        EncodeSpread256(Spread256(i + 21)));
    o[60] = '\r';
    o[61] = '\n';
  }
  return k;
}

// Whole lines of 60 alphabet characters and CR LF; stops at anything else.
PELVANE_AVX2 std::size_t DecodeLinesAvx2(const unsigned char* in,
                                         std::size_t n, std::size_t k,
                                         std::size_t lines,
                                         unsigned char* out) {
  for (; k < lines && n - kLineChars * k >= kLineChars; ++k) {
    const unsigned char* i = in + kLineChars * k;
    __m256i v0, v1;
    if (i[60] != '\r' || i[61] != '\n' ||
        !Values256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(i)),
                   v0) ||
        !Values256(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(i + 28)), v1)) {
      break;
    }
    unsigned char* o = out + kLineBytes * k;
    const __m256i compact = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
    const __m256i b0 = _mm256_permutevar8x32_epi32(Pack256(v0), compact);
    const __m256i b1 = _mm256_permutevar8x32_epi32(Pack256(v1), compact);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm256_castsi256_si128(b0));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o + 16),
                     _mm256_extracti128_si256(b0, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 21),
                     _mm256_castsi256_si128(b1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o + 37),
                     _mm256_extracti128_si256(b1, 1));
  }
  return k;
}

// ---- AVX-512 (F and BW) -----------------------------------------------------

// The zero-masked forms of the AVX-512 intrinsics below stand for the plain
// ones, whose inline definitions in GCC 12 trip its uninitialized-value
// warnings.
constexpr __mmask16 kAllWords = 0xFFFF;

PELVANE_AVX512 inline __m512i Lanes512(__m128i lane) {
  return _mm512_maskz_broadcast_i32x4(kAllWords, lane);
}

// 48 bytes (64 read) to their 64 characters.
PELVANE_AVX512 inline __m512i Encode48(const unsigned char* in) {
  const __m512i spread_words = _mm512_setr_epi32(0, 1, 2, 2, 3, 4, 5, 5, 6, 7,
                                                 8, 8, 9, 10, 11, 11);
  __m512i bytes = _mm512_maskz_permutexvar_epi32(kAllWords, spread_words,
                                                 _mm512_loadu_si512(in));
  bytes = _mm512_shuffle_epi8(bytes,
                              Lanes512(_mm_setr_epi8(PELVANE_SPREAD_BYTES)));
  const __m512i hi = _mm512_mulhi_epu16(
      _mm512_and_si512(bytes, _mm512_set1_epi32(0x0FC0FC00)),
      _mm512_set1_epi32(0x04000040));
  const __m512i lo = _mm512_mullo_epi16(
      _mm512_and_si512(bytes, _mm512_set1_epi32(0x003F03F0)),
      _mm512_set1_epi32(0x01000010));
  const __m512i values = _mm512_or_si512(hi, lo);
  __m512i cls = _mm512_subs_epu8(values, _mm512_set1_epi8(51));
  const __mmask64 capital =
      _mm512_cmplt_epu8_mask(values, _mm512_set1_epi8(26));
  cls = _mm512_mask_mov_epi8(cls, capital, _mm512_set1_epi8(13));
  return _mm512_add_epi8(
      values,
      _mm512_shuffle_epi8(Lanes512(_mm_setr_epi8(PELVANE_CLASS_OFFSETS)), cls));
}

PELVANE_AVX512 void EncodeAvx512(const unsigned char* in, std::size_t groups,
                                 char* out) {
  std::size_t g = 0;
  // Sixteen groups per step; the load reads 64 bytes for their 48.
  for (; (groups - g) * 3 >= 64; g += 16) {
    _mm512_storeu_si512(out + 4 * g, Encode48(in + 3 * g));
  }
  EncodeAvx2(in + 3 * g, groups - g, out + 4 * g);
}

// Whole lines while 64 bytes can be read: the 16th group's characters give
// way to CR LF, and the two characters after them are not stored.
PELVANE_AVX512 std::size_t EncodeLinesAvx512(const unsigned char* in,
                                             std::size_t n, std::size_t lines,
                                             char* out) {
  std::size_t k = 0;
  const __m512i crlf = _mm512_set1_epi16(0x0A0D);
  const __mmask64 line_break = __mmask64{3} << 60;
  const __mmask64 line = (__mmask64{1} << 62) - 1;
  for (; k < lines && n - kLineBytes * k >= 64; ++k) {
    const __m512i chars = _mm512_mask_blend_epi8(
        line_break, Encode48(in + kLineBytes * k), crlf);
    _mm512_mask_storeu_epi8(out + kLineChars * k, line, chars);
  }
  return k;
}

// 64 characters: a mark for each outside the alphabet, and their values.
PELVANE_AVX512 inline __mmask64 Values512(__m512i chars, __m512i& values) {
  const __m512i nibble = _mm512_set1_epi8(0x0F);
  const __m512i high = _mm512_and_si512(
      _mm512_maskz_srli_epi32(kAllWords, chars, 4), nibble);
  const __m512i low = _mm512_and_si512(chars, nibble);
  const __mmask64 unusual = _mm512_test_epi8_mask(
      _mm512_shuffle_epi8(Lanes512(_mm_setr_epi8(PELVANE_LOW_NIBBLE_CLASS)),
                          low),
      _mm512_shuffle_epi8(Lanes512(_mm_setr_epi8(PELVANE_HIGH_NIBBLE_CLASS)),
                          high));
  const __mmask64 slash = _mm512_cmpeq_epi8_mask(chars, _mm512_set1_epi8('/'));
  const __m512i index =
      _mm512_mask_sub_epi8(high, slash, high, _mm512_set1_epi8(1));
  values = _mm512_add_epi8(
      chars,
      _mm512_shuffle_epi8(Lanes512(_mm_setr_epi8(PELVANE_VALUE_OFFSETS)),
                          index));
  return unusual;
}

// Values of sixteen groups to their 48 bytes, in the low 48.
PELVANE_AVX512 inline __m512i Pack512(__m512i values) {
  const __m512i pairs =
      _mm512_maddubs_epi16(values, _mm512_set1_epi32(0x01400140));
  const __m512i words =
      _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00011000));
  const __m512i pack_words = _mm512_setr_epi32(0, 1, 2, 4, 5, 6, 8, 9, 10, 12,
                                               13, 14, 15, 15, 15, 15);
  return _mm512_maskz_permutexvar_epi32(
      kAllWords, pack_words,
      _mm512_shuffle_epi8(words, Lanes512(_mm_setr_epi8(PELVANE_PACK_BYTES))));
}

PELVANE_AVX512 std::size_t DecodeLinesAvx512(const unsigned char* in,
                                             std::size_t n, std::size_t lines,
                                             unsigned char* out) {
  std::size_t k = 0;
  const __mmask64 line_chars = (__mmask64{1} << 60) - 1;
  const __mmask64 line_bytes = (__mmask64{1} << kLineBytes) - 1;
  for (; k < lines && n - kLineChars * k >= 64; ++k) {
    const unsigned char* i = in + kLineChars * k;
    __m512i values;
    if ((Values512(_mm512_loadu_si512(i), values) & line_chars) != 0 ||
        i[60] != '\r' || i[61] != '\n') {
      break;
    }
    _mm512_mask_storeu_epi8(out + kLineBytes * k, line_bytes, Pack512(values));
  }
  return k;
}

PELVANE_AVX512 std::size_t DecodeAvx512(const unsigned char* in,
                                        std::size_t groups,
                                        unsigned char* out) {
  std::size_t g = 0;
  for (; groups - g >= 16; g += 16) {
    __m512i values;
    if (Values512(_mm512_loadu_si512(in + 4 * g), values) != 0) break;
    _mm512_mask_storeu_epi8(out + 3 * g, (__mmask64{1} << 48) - 1,
                            Pack512(values));
  }
  return g + DecodeAvx2(in + 4 * g, groups - g, out + 3 * g);
}

}  // namespace

void EncodeGroups(const unsigned char* in, std::size_t groups, char* out) {
  switch (pelvane::simd::Active()) {
    case pelvane::simd::Target::kAvx512: return EncodeAvx512(in, groups, out);
    case pelvane::simd::Target::kAvx2: return EncodeAvx2(in, groups, out);
    case pelvane::simd::Target::kSse2: break;
  }
  EncodeTail(in, groups, out);
}

void EncodeText(const unsigned char* in, std::size_t n, char* out) {
  const std::size_t groups = n / 3;
  EncodeGroups(in, groups, out);
  in += 3 * groups;
  out += 4 * groups;
  // The last one or two bytes: a group with zeros for the missing bytes,
  // whose characters for those bytes alone become padding.
  if (n % 3 != 0) {
    const unsigned char second = n % 3 == 2 ? in[1] : 0;
    const unsigned char last[3] = {in[0], second, 0};
    EncodeGroup(last, out);
    out[3] = kPad;
    if (n % 3 == 1) out[2] = kPad;
  }
}

std::size_t EncodeLines(const unsigned char* in, std::size_t n, char* out) {
  const std::size_t lines = n / kLineBytes;
  std::size_t k = 0;
  switch (pelvane::simd::Active()) {
    case pelvane::simd::Target::kAvx512:
      k = EncodeLinesAvx512(in, n, lines, out);
      [[fallthrough]];
    case pelvane::simd::Target::kAvx2:
      k = EncodeLinesAvx2(in, n, k, lines, out);
      break;
    case pelvane::simd::Target::kSse2:
      break;
  }
  // The lines too near the end for a wide load.
  for (; k < lines; ++k) {
    char* o = out + kLineChars * k;
    EncodeGroups(in + kLineBytes * k, kLineBytes / 3, o);
    o[60] = '\r';
    o[61] = '\n';
  }
  EncodeText(in + kLineBytes * lines, n - kLineBytes * lines,
             out + kLineChars * lines);
  return LinesLength(n);
}

std::size_t DecodeLines(const unsigned char* in, std::size_t n,
                        std::size_t lines, unsigned char* out) {
  std::size_t k = 0;
  switch (pelvane::simd::Active()) {
    case pelvane::simd::Target::kAvx512:
      k = DecodeLinesAvx512(in, n, lines, out);
      // Only a line too near the end for a 64-byte load is left to AVX2.
      if (k < lines && n - kLineChars * k >= 64) return k;
      [[fallthrough]];
    case pelvane::simd::Target::kAvx2:
      return DecodeLinesAvx2(in, n, k, lines, out);
    case pelvane::simd::Target::kSse2:
      break;
  }
  for (; k < lines && n - kLineChars * k >= kLineChars; ++k) {
    const unsigned char* i = in + kLineChars * k;
    if (i[60] != '\r' || i[61] != '\n' ||
        DecodeSse2(i, kLineBytes / 3, out + kLineBytes * k) != kLineBytes / 3) {
      break;
    }
  }
  return k;
}

std::size_t DecodeGroups(const unsigned char* in, std::size_t groups,
                         unsigned char* out) {
  switch (pelvane::simd::Active()) {
    case pelvane::simd::Target::kAvx512: return DecodeAvx512(in, groups, out);
    case pelvane::simd::Target::kAvx2: return DecodeAvx2(in, groups, out);
    case pelvane::simd::Target::kSse2: break;
  }
  return DecodeSse2(in, groups, out);
}

}  // namespace pelvane::platform::base64_kernels
