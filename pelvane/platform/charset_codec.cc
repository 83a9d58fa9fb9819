#include "pelvane/platform/charset_codec.h"

#include "pelvane/platform/simd_intrinsics.h"
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "pelvane/platform/simd_dispatch.h"
#include "pelvane/platform/utf8_length.h"
#include "pelvane/platform/windows1252_tables.h"

namespace pelvane::platform {
namespace {

// A UTF-16 unit as an unsigned 32-bit value; a negative or over-wide wchar_t
// lands above 0xFFFF, where no UTF-16 unit lies.
template <typename Unit>
std::uint32_t UnitValue(Unit unit) {
  return static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Unit>>(unit));
}

// True when none of the eight bytes at `bytes` has bit 7 set: one load and
// one test in place of eight.
inline bool EightAscii(const unsigned char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, 8);
  return (word & 0x8080808080808080u) == 0;
}

// Widens eight ASCII bytes to eight units.
template <typename Unit>
void WidenEightAscii(const unsigned char* bytes, Unit* out) {
#if defined(__SSE2__)
  if constexpr (sizeof(Unit) == 2 || sizeof(Unit) == 4) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i units16 =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes)), zero);
    if constexpr (sizeof(Unit) == 2) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), units16);
    } else {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(units16, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi16(units16, zero));
    }
    return;
  }
#endif
  for (int k = 0; k < 8; ++k) out[k] = static_cast<Unit>(bytes[k]);
}

// Eight UTF-16 units at a time, for the ASCII runs of the encoder. The SSE2
// forms are the fast path; the loops beside them say what each computes.

// Bit k is set when units[k], k < 8, is not ASCII (above 0x7F as an unsigned
// value, so a negative wchar_t is not ASCII either).
template <typename Unit>
unsigned NonAsciiMask8(const Unit* units) {
#if defined(__SSE2__)
  if constexpr (sizeof(Unit) == 4) {
    const __m128i high = _mm_set1_epi32(~0x7F);
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 4));
    // All ones in each 32-bit lane that holds ASCII; packing keeps that sign.
    const __m128i ascii_a = _mm_cmpeq_epi32(_mm_and_si128(a, high), _mm_setzero_si128());
    const __m128i ascii_b = _mm_cmpeq_epi32(_mm_and_si128(b, high), _mm_setzero_si128());
    const __m128i ascii16 = _mm_packs_epi32(ascii_a, ascii_b);
    return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(ascii16, ascii16))) & 0xFFu;
  } else if constexpr (sizeof(Unit) == 2) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    const __m128i ascii16 =
        _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(~0x7F)), _mm_setzero_si128());
    return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(ascii16, ascii16))) & 0xFFu;
  }
#endif
  unsigned mask = 0;
  for (int k = 0; k < 8; ++k) {
    if (UnitValue(units[k]) >= 0x80) mask |= 1u << k;
  }
  return mask;
}

// Whether all sixteen of units[0..15] are ASCII.
template <typename Unit>
inline bool AllAscii16(const Unit* units) {
  const auto* v = reinterpret_cast<const __m128i*>(units);
  __m128i any;
  if constexpr (sizeof(Unit) == 4) {
    any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(v), _mm_loadu_si128(v + 1)),
                       _mm_or_si128(_mm_loadu_si128(v + 2), _mm_loadu_si128(v + 3)));
    any = _mm_and_si128(any, _mm_set1_epi32(~0x7F));
  } else {
    any = _mm_and_si128(_mm_or_si128(_mm_loadu_si128(v), _mm_loadu_si128(v + 1)),
                        _mm_set1_epi16(~0x7F));
  }
  return _mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xFFFF;
}

// Writes the low byte of each of units[0..7] to out[0..7]; those are the
// units' UTF-8 bytes where the units are ASCII, and bytes to be overwritten
// where they are not.
template <typename Unit>
void NarrowEight(const Unit* units, char* out) {
#if defined(__SSE2__)
  if constexpr (sizeof(Unit) == 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 4));
    // Saturating packs: exact for ASCII, something else for the rest.
    const __m128i units16 = _mm_packs_epi32(a, b);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units16, units16));
    return;
  } else if constexpr (sizeof(Unit) == 2) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(v, v));
    return;
  }
#endif
  for (int k = 0; k < 8; ++k) out[k] = static_cast<char>(units[k]);
}

// ---------------------------------------------------------------- Windows-1252
//
// Bytes 0x00-0x7F and 0xA0-0xFF map to the code points of the same value;
// only 0x80-0x9F go through the table. The decoder widens whole blocks and
// patches those few bytes afterwards.

// Writes to_unicode[s[k]] over out[k] for each bit k of `mask`.
template <typename Unit>
inline void PatchFromTable(const unsigned char* s, Unit* out, std::uint64_t mask) {
  const auto& to_unicode = Windows1252().to_unicode;
  for (; mask != 0; mask &= mask - 1) {
    const int k = std::countr_zero(mask);
    out[k] = static_cast<Unit>(to_unicode[s[k]]);
  }
}

template <typename Unit>
void DecodeWindows1252Tail(const unsigned char* s, std::size_t n, Unit* out) {
  const auto& to_unicode = Windows1252().to_unicode;
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<Unit>(to_unicode[s[i]]);
}

// Zero-extends sixteen bytes to sixteen units.
template <typename Unit>
inline void Widen16Sse2(__m128i bytes, Unit* out) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = _mm_unpacklo_epi8(bytes, zero);
  const __m128i hi = _mm_unpackhi_epi8(bytes, zero);
  auto* o = reinterpret_cast<__m128i*>(out);
  if constexpr (sizeof(Unit) == 2) {
    _mm_storeu_si128(o, lo);
    _mm_storeu_si128(o + 1, hi);
  } else {
    _mm_storeu_si128(o, _mm_unpacklo_epi16(lo, zero));
    _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(lo, zero));
    _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(hi, zero));
    _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(hi, zero));
  }
}

template <typename Unit>
void DecodeWindows1252Sse2(const unsigned char* s, std::size_t n, Unit* out) {
  std::size_t i = 0;
  for (; n - i >= 16; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    Widen16Sse2(bytes, out + i);
    // 0x80-0x9F move to 0xE0-0xFF, the only values at or above 0xE0.
    const __m128i moved = _mm_add_epi8(bytes, _mm_set1_epi8(0x60));
    const __m128i c1 = _mm_cmpeq_epi8(_mm_max_epu8(moved, _mm_set1_epi8(static_cast<char>(0xE0))), moved);
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(c1));
    if (mask != 0) PatchFromTable(s + i, out + i, mask);
  }
  DecodeWindows1252Tail(s + i, n - i, out + i);
}

template <typename Unit>
__attribute__((target("avx2"))) void DecodeWindows1252Avx2(const unsigned char* s, std::size_t n,
                                                           Unit* out) {
  std::size_t i = 0;
  for (; n - i >= 32; i += 32) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    auto* o = reinterpret_cast<__m256i*>(out + i);
    if constexpr (sizeof(Unit) == 2) {
      _mm256_storeu_si256(o, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(bytes)));
      _mm256_storeu_si256(o + 1, _mm256_cvtepu8_epi16(_mm256_extracti128_si256(bytes, 1)));
    } else {
      const __m128i lo = _mm256_castsi256_si128(bytes);
      const __m128i hi = _mm256_extracti128_si256(bytes, 1);
      _mm256_storeu_si256(o, _mm256_cvtepu8_epi32(lo));
      _mm256_storeu_si256(o + 1, _mm256_cvtepu8_epi32(_mm_srli_si128(lo, 8)));
      _mm256_storeu_si256(o + 2, _mm256_cvtepu8_epi32(hi));
      _mm256_storeu_si256(o + 3, _mm256_cvtepu8_epi32(_mm_srli_si128(hi, 8)));
    }
    const __m256i moved = _mm256_add_epi8(bytes, _mm256_set1_epi8(0x60));
    const __m256i c1 = _mm256_cmpeq_epi8(
        _mm256_max_epu8(moved, _mm256_set1_epi8(static_cast<char>(0xE0))), moved);
    const auto mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(c1));
    if (mask != 0) PatchFromTable(s + i, out + i, mask);
  }
  DecodeWindows1252Tail(s + i, n - i, out + i);
}

template <typename Unit>
__attribute__((target(PELVANE_TARGET_AVX512))) void DecodeWindows1252Avx512(const unsigned char* s,
                                                                     std::size_t n, Unit* out) {
  std::size_t i = 0;
  for (; n - i >= 64; i += 64) {
    const __m512i bytes = _mm512_loadu_si512(s + i);
    auto* o = reinterpret_cast<__m512i*>(out + i);
    if constexpr (sizeof(Unit) == 2) {
      _mm512_storeu_si512(o, _mm512_cvtepu8_epi16(_mm512_castsi512_si256(bytes)));
      _mm512_storeu_si512(o + 1, _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(bytes, 1)));
    } else {
      _mm512_storeu_si512(o, _mm512_cvtepu8_epi32(_mm512_castsi512_si128(bytes)));
      _mm512_storeu_si512(o + 1, _mm512_cvtepu8_epi32(_mm512_extracti32x4_epi32(bytes, 1)));
      _mm512_storeu_si512(o + 2, _mm512_cvtepu8_epi32(_mm512_extracti32x4_epi32(bytes, 2)));
      _mm512_storeu_si512(o + 3, _mm512_cvtepu8_epi32(_mm512_extracti32x4_epi32(bytes, 3)));
    }
    const __mmask64 c1 = _mm512_cmplt_epu8_mask(
        _mm512_sub_epi8(bytes, _mm512_set1_epi8(static_cast<char>(0x80))), _mm512_set1_epi8(0x20));
    if (c1 != 0) PatchFromTable(s + i, out + i, c1);
  }
  DecodeWindows1252Tail(s + i, n - i, out + i);
}

template <typename Unit>
void DecodeWindows1252(std::string_view bytes, Unit* out) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  switch (simd::Active()) {
    case simd::Target::kAvx512:
      return DecodeWindows1252Avx512(s, bytes.size(), out);
    case simd::Target::kAvx2:
      return DecodeWindows1252Avx2(s, bytes.size(), out);
    case simd::Target::kSse2:
      break;
  }
  DecodeWindows1252Sse2(s, bytes.size(), out);
}

// The encoder: a unit at or below 0xFF outside 0x80-0x9F is its own byte.
template <typename Unit>
inline bool IsLatin1Identity(Unit unit) {
  const std::uint32_t value = UnitValue(unit);
  return value <= 0xFF && (value & ~0x1Fu) != 0x80;
}

// Bit k set when units[k], k < 8, is not its own byte.
template <typename Unit>
inline unsigned NotIdentityMask8(const Unit* units) {
  __m128i v;
  if constexpr (sizeof(Unit) == 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 4));
    // Above 0xFFFF: fold into the 16-bit lanes as 0xFFFF, which is no byte.
    const __m128i wide_a = _mm_cmpeq_epi32(_mm_and_si128(a, _mm_set1_epi32(~0xFFFF)), _mm_setzero_si128());
    const __m128i wide_b = _mm_cmpeq_epi32(_mm_and_si128(b, _mm_set1_epi32(~0xFFFF)), _mm_setzero_si128());
    const __m128i low_a = _mm_or_si128(_mm_and_si128(a, wide_a), _mm_andnot_si128(wide_a, _mm_set1_epi32(0xFFFF)));
    const __m128i low_b = _mm_or_si128(_mm_and_si128(b, wide_b), _mm_andnot_si128(wide_b, _mm_set1_epi32(0xFFFF)));
    // Values at most 0xFFFF: sign-extend so the signed pack keeps them.
    v = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(low_a, 16), 16),
                        _mm_srai_epi32(_mm_slli_epi32(low_b, 16), 16));
  } else {
    v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
  }
  const __m128i zero = _mm_setzero_si128();
  const __m128i high = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFF00))), zero);
  const __m128i c1 = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFFE0))),
                                     _mm_set1_epi16(0x80));
  const __m128i identity = _mm_andnot_si128(c1, high);
  return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(identity, identity))) & 0xFFu;
}

// The code point at s[i], or '?', and moves `i` past it.
template <typename Unit>
inline char EncodeOneWindows1252(const Unit* s, std::size_t n, std::size_t& i) {
  const std::uint32_t unit = UnitValue(s[i++]);
  if (unit > 0xFFFF) return '?';
  if (U16_IS_LEAD(unit) && i < n && U16_IS_TRAIL(UnitValue(s[i]))) {
    // No supplementary code point is in the code page: one '?' for the pair.
    ++i;
    return '?';
  }
  return static_cast<char>(Windows1252().from_unicode[unit]);
}

// Writes the bytes of `units` to `out`, which has room for
// Windows1252Length(units).
template <typename Unit>
void EncodeWindows1252(std::basic_string_view<Unit> units, char* out) {
  const Unit* const s = units.data();
  const std::size_t n = units.size();
  std::size_t i = 0;
  while (i < n) {
    if (n - i >= 16) {
      // Sixteen units left give at least eight bytes (two units per byte at
      // worst), so the eight-byte store stays inside the output; the bytes
      // past the identity prefix are overwritten after it.
      NarrowEight(s + i, out);
      const unsigned other = NotIdentityMask8(s + i);
      const std::size_t same = other == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(other));
      i += same;
      out += same;
      if (same == 8) continue;
    } else if (IsLatin1Identity(s[i])) {
      *out++ = static_cast<char>(s[i++]);
      continue;
    }
    *out++ = EncodeOneWindows1252(s, n, i);
  }
}

// ----------------------------------------------------------------------- UTF-8

// Decodes `bytes` one code point at a time from s[i], with U+FFFD per maximal
// subpart, writing the units to `out` unless it is a nullptr_t; returns how
// many there are. For ill-formed text.
template <typename Out>
std::size_t DecodeUtf8Slow(std::string_view bytes, Out out) {
  constexpr bool kWrite = !std::is_same_v<Out, std::nullptr_t>;
  const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::int64_t length = static_cast<std::int64_t>(bytes.size());
  std::int64_t i = 0;
  std::size_t count = 0;
  while (i < length) {
    while (length - i >= 8 && EightAscii(s + i)) {
      if constexpr (kWrite) {
        WidenEightAscii(s + i, out + count);
      }
      count += 8;
      i += 8;
    }
    if (i == length) break;
    UChar32 c;
    U8_NEXT_OR_FFFD(s, i, length, c);
    if (c <= 0xFFFF) {
      if constexpr (kWrite) out[count] = static_cast<char16_t>(c);
      count += 1;
    } else {
      if constexpr (kWrite) {
        out[count] = U16_LEAD(c);
        out[count + 1] = U16_TRAIL(c);
      }
      count += 2;
    }
  }
  return count;
}

// The decoder, in steps that each move `i` and `out` past what they decode;
// `out` always has room for the units of s[i..n). ASCII goes sixteen bytes
// at a time; two-, three- and four-byte sequences are checked and assembled
// inline; anything else (a byte that starts no well-formed sequence) takes
// ICU's step, which substitutes U+FFFD per maximal subpart.

// From s[i], an ASCII byte: the next sixteen bytes' ASCII prefix, or one byte.
template <typename Unit>
[[gnu::always_inline]] inline void DecodeAsciiRun(const std::uint8_t* s, std::size_t n, std::size_t& i,
                                                  Unit*& out) {
  if (n - i >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(block));
    // Sixteen ASCII bytes are sixteen units. With a non-ASCII byte among
    // them, the store may still write all sixteen when 48 bytes are left: no
    // byte gives less than a third of a unit, so at least sixteen units
    // follow, and those past the ASCII prefix are overwritten.
    if (mask == 0 || n - i >= 48) {
      Widen16Sse2(block, out);
      const std::size_t ascii = mask == 0 ? 16 : static_cast<std::size_t>(std::countr_zero(mask));
      i += ascii;
      out += ascii;
      return;
    }
  }
  *out++ = static_cast<Unit>(s[i++]);
}

// One code point from s[i], a byte outside ASCII.
template <typename Unit>
[[gnu::always_inline]] inline void DecodeOneUtf8(const std::uint8_t* s, std::size_t n, std::size_t& i,
                                                 Unit*& out) {
  const unsigned b0 = s[i];
  if (b0 >= 0xC2 && b0 < 0xE0) {
    if (n - i >= 2) {
      const unsigned t1 = s[i + 1] ^ 0x80u;
      if (t1 < 0x40) {
        *out++ = static_cast<Unit>(((b0 & 0x1F) << 6) | t1);
        i += 2;
        return;
      }
    }
  } else if (b0 >= 0xE0 && b0 < 0xF0) {
    if (n - i >= 3) {
      const unsigned t1 = s[i + 1] ^ 0x80u, t2 = s[i + 2] ^ 0x80u;
      const unsigned c = ((b0 & 0x0F) << 12) | (t1 << 6) | t2;
      // Continuations, not overlong, not a surrogate.
      if ((t1 | t2) < 0x40 && c >= 0x800 && (c & 0xF800) != 0xD800) {
        *out++ = static_cast<Unit>(c);
        i += 3;
        return;
      }
    }
  } else if (b0 >= 0xF0 && b0 < 0xF5) {
    if (n - i >= 4) {
      const unsigned t1 = s[i + 1] ^ 0x80u, t2 = s[i + 2] ^ 0x80u, t3 = s[i + 3] ^ 0x80u;
      const unsigned c = ((b0 & 0x07) << 18) | (t1 << 12) | (t2 << 6) | t3;
      if ((t1 | t2 | t3) < 0x40 && c >= 0x10000 && c <= 0x10FFFF) {
        out[0] = static_cast<Unit>(U16_LEAD(c));
        out[1] = static_cast<Unit>(U16_TRAIL(c));
        out += 2;
        i += 4;
        return;
      }
    }
  }
  // Ill-formed from here: ICU's step for this one code point.
  const auto length = static_cast<std::int64_t>(n);
  auto at = static_cast<std::int64_t>(i);
  UChar32 c;
  U8_NEXT_OR_FFFD(s, at, length, c);
  i = static_cast<std::size_t>(at);
  if (c <= 0xFFFF) {
    *out++ = static_cast<Unit>(c);
  } else {
    out[0] = static_cast<Unit>(U16_LEAD(c));
    out[1] = static_cast<Unit>(U16_TRAIL(c));
    out += 2;
  }
}

template <typename Unit>
void DecodeUtf8Sse2(const std::uint8_t* s, std::size_t n, Unit* out) {
  std::size_t i = 0;
  while (i < n) {
    if (s[i] < 0x80) {
      DecodeAsciiRun(s, n, i, out);
    } else {
      DecodeOneUtf8(s, n, i, out);
    }
  }
}

// Byte shuffles that pack the kept ones of eight 16-bit lanes together,
// indexed by the mask of lanes kept.
constexpr auto kPackLanes = [] {
  std::array<std::array<std::uint8_t, 16>, 256> shuffles{};
  for (unsigned keep = 0; keep < 256; ++keep) {
    unsigned at = 0;
    for (unsigned lane = 0; lane < 8; ++lane) {
      if ((keep >> lane & 1) == 0) continue;
      shuffles[keep][at++] = static_cast<std::uint8_t>(2 * lane);
      shuffles[keep][at++] = static_cast<std::uint8_t>(2 * lane + 1);
    }
    while (at < 16) shuffles[keep][at++] = 0x80;
  }
  return shuffles;
}();

// Decodes the sixteen bytes at s[i] when they hold only ASCII and
// well-formed two-byte sequences, the first byte starting one and the last
// perhaps a lead whose sequence goes on past them (it is left for later),
// and moves `i` and `out` past them; returns false, moving and writing
// nothing, otherwise. Writes up to sixteen units; `out` must have room.
template <typename Unit>
__attribute__((target("avx2"))) inline bool DecodeSixteenTwoByteAvx2(const std::uint8_t* s,
                                                                   std::size_t& i, Unit*& out) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
  const __m128i lead = _mm_and_si128(
      _mm_cmpeq_epi8(_mm_max_epu8(bytes, _mm_set1_epi8(static_cast<char>(0xC2))), bytes),
      _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(static_cast<char>(0xDF))), bytes));
  const __m128i cont = _mm_cmpeq_epi8(_mm_and_si128(bytes, _mm_set1_epi8(static_cast<char>(0xC0))),
                                      _mm_set1_epi8(static_cast<char>(0x80)));
  const auto leads = static_cast<unsigned>(_mm_movemask_epi8(lead));
  const auto conts = static_cast<unsigned>(_mm_movemask_epi8(cont));
  const auto ascii = ~static_cast<unsigned>(_mm_movemask_epi8(bytes)) & 0xFFFFu;
  // Every byte is ASCII, a lead or a continuation, and the continuations are
  // exactly the bytes after leads.
  if ((ascii | leads | conts) != 0xFFFF || conts != ((leads << 1) & 0xFFFF)) return false;
  const __m256i current = _mm256_cvtepu8_epi16(bytes);
  const __m256i previous = _mm256_cvtepu8_epi16(_mm_slli_si128(bytes, 1));
  const __m256i joined = _mm256_or_si256(
      _mm256_slli_epi16(_mm256_and_si256(previous, _mm256_set1_epi16(0x1F)), 6),
      _mm256_and_si256(current, _mm256_set1_epi16(0x3F)));
  const __m256i values = _mm256_blendv_epi8(current, joined, _mm256_cvtepi8_epi16(cont));
  // Every byte but a lead ends a code point and keeps its lane.
  const unsigned keep = ~leads & 0xFFFF;
  const __m256i shuffle = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(kPackLanes[keep & 0xFF].data()))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(kPackLanes[keep >> 8].data())), 1);
  const __m256i packed = _mm256_shuffle_epi8(values, shuffle);
  const auto low_count = static_cast<std::size_t>(std::popcount(keep & 0xFF));
  const __m128i low = _mm256_castsi256_si128(packed);
  const __m128i high = _mm256_extracti128_si256(packed, 1);
  if constexpr (sizeof(Unit) == 2) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + low_count), high);
  } else {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_cvtepu16_epi32(low));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + low_count), _mm256_cvtepu16_epi32(high));
  }
  i += 16 - (leads >> 15);
  out += std::popcount(keep);
  return true;
}

// As DecodeUtf8Sse2, with runs of two-byte sequences (and the ASCII among
// them) sixteen bytes at a time.
template <typename Unit>
__attribute__((target("avx2"))) void DecodeUtf8Avx2(const std::uint8_t* s, std::size_t n, Unit* out) {
  std::size_t i = 0;
  // A block that fails is not tried again until past the bytes it saw.
  std::size_t next_try = 0;
  while (i < n) {
    const unsigned b0 = s[i];
    if (b0 < 0x80) {
      DecodeAsciiRun(s, n, i, out);
      continue;
    }
    // With 48 bytes left, at least sixteen units follow (see DecodeAsciiRun).
    if (b0 < 0xE0 && i >= next_try && n - i >= 48) {
      if (DecodeSixteenTwoByteAvx2(s, i, out)) continue;
      next_try = i + 16;
    }
    DecodeOneUtf8(s, n, i, out);
  }
}

template <typename Unit>
void DecodeUtf8(std::string_view bytes, Unit* out) {
  const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
  if (simd::Active() >= simd::Target::kAvx2) {
    DecodeUtf8Avx2(s, bytes.size(), out);
  } else {
    DecodeUtf8Sse2(s, bytes.size(), out);
  }
}

// The code point that starts at s[i], a unit that is not ASCII, and moves `i`
// past it; U+FFFD for an unpaired surrogate or a unit above 0xFFFF.
template <typename Unit>
UChar32 NextCodePoint(const Unit* s, std::size_t size, std::size_t& i) {
  const std::uint32_t unit = UnitValue(s[i++]);
  if (unit > 0xFFFF) return 0xFFFD;
  if (!U16_IS_SURROGATE(unit)) return static_cast<UChar32>(unit);
  if (U16_IS_SURROGATE_LEAD(unit) && i < size && U16_IS_TRAIL(UnitValue(s[i]))) {
    return U16_GET_SUPPLEMENTARY(unit, UnitValue(s[i++]));
  }
  return 0xFFFD;
}

// ---------------------------------------------------------------- lengths
//
// Both encoders' lengths are sums over units with no branch, which the
// compiler vectorizes; each is built for SSE2, AVX2 and AVX-512.
//   - UTF-8: a unit takes 1 byte below 0x80, 2 below 0x800 and 3 from there
//     up; so does a surrogate (an unpaired one gives EF BF BD) and a wchar_t
//     above 0xFFFF (U+FFFD), except that a lead followed by a trail is one
//     code point of 4 bytes, not 3 + 3.
//   - Windows-1252: one byte per unit, the trail of a pair excepted.
// Pairs never overlap (a trail is not a lead), so they are counted as the
// places where a lead is followed by a trail.

// Whether a lead surrogate stands at `unit` and a trail at `next`.
inline std::uint32_t PairAt(std::uint32_t unit, std::uint32_t next) {
  return static_cast<std::uint32_t>((unit & ~0x3FFu) == 0xD800) &
         static_cast<std::uint32_t>((next & ~0x3FFu) == 0xDC00);
}

template <typename Unit>
[[gnu::always_inline]] inline std::size_t CountPairs(const Unit* s, std::size_t n) {
  std::size_t pairs = 0;
  // 32-bit sums in chunks, which vectorize better than one 64-bit sum.
  for (std::size_t start = 0; start + 1 < n; start += 1u << 24) {
    const std::size_t stop = std::min(n - 1, start + (1u << 24));
    std::uint32_t chunk = 0;
    for (std::size_t i = start; i < stop; ++i) chunk += PairAt(UnitValue(s[i]), UnitValue(s[i + 1]));
    pairs += chunk;
  }
  return pairs;
}

// One pass: the text is read once, which is what the time goes on.
template <typename Unit>
[[gnu::always_inline]] inline std::size_t Utf8LengthLoop(const Unit* s, std::size_t n) {
  if (n == 0) return 0;
  auto bytes_of = [](std::uint32_t unit) {
    return 1 + static_cast<std::uint32_t>(unit >= 0x80) + static_cast<std::uint32_t>(unit >= 0x800);
  };
  std::size_t bytes = bytes_of(UnitValue(s[n - 1]));
  for (std::size_t start = 0; start + 1 < n; start += 1u << 22) {
    const std::size_t stop = std::min(n - 1, start + (1u << 22));
    // Three bytes per unit at most, less two per pair: never negative, and
    // within 32 bits for 2^22 units.
    std::uint32_t chunk = 0;
    for (std::size_t i = start; i < stop; ++i) {
      const std::uint32_t unit = UnitValue(s[i]);
      chunk += bytes_of(unit) - 2 * PairAt(unit, UnitValue(s[i + 1]));
    }
    bytes += chunk;
  }
  return bytes;
}

template <typename Unit>
std::size_t Utf8LengthSse2(const Unit* s, std::size_t n) {
  return Utf8LengthLoop(s, n);
}
template <typename Unit>
__attribute__((target("avx2"))) std::size_t Utf8LengthAvx2(const Unit* s, std::size_t n) {
  return Utf8LengthLoop(s, n);
}
template <typename Unit>
__attribute__((target(PELVANE_TARGET_AVX512))) std::size_t Utf8LengthAvx512(const Unit* s, std::size_t n) {
  return Utf8LengthLoop(s, n);
}

template <typename Unit>
std::size_t PairsSse2(const Unit* s, std::size_t n) {
  return CountPairs(s, n);
}
template <typename Unit>
__attribute__((target("avx2"))) std::size_t PairsAvx2(const Unit* s, std::size_t n) {
  return CountPairs(s, n);
}
template <typename Unit>
__attribute__((target(PELVANE_TARGET_AVX512))) std::size_t PairsAvx512(const Unit* s, std::size_t n) {
  return CountPairs(s, n);
}

// The number of bytes that EncodeUtf8 writes for `units`.
template <typename Unit>
std::size_t Utf8Length(std::basic_string_view<Unit> units) {
  switch (simd::Active()) {
    case simd::Target::kAvx512:
      return Utf8LengthAvx512(units.data(), units.size());
    case simd::Target::kAvx2:
      return Utf8LengthAvx2(units.data(), units.size());
    case simd::Target::kSse2:
      break;
  }
  return Utf8LengthSse2(units.data(), units.size());
}

// One byte per code point.
template <typename Unit>
std::size_t Windows1252Length(std::basic_string_view<Unit> units) {
  switch (simd::Active()) {
    case simd::Target::kAvx512:
      return units.size() - PairsAvx512(units.data(), units.size());
    case simd::Target::kAvx2:
      return units.size() - PairsAvx2(units.data(), units.size());
    case simd::Target::kSse2:
      break;
  }
  return units.size() - PairsSse2(units.data(), units.size());
}

// The UTF-8 encoder, in steps that each move `i` and `out` past what they
// encode. `out` always has room for the UTF-8 of units[i..size).

// An ASCII run from s[i], a unit below 0x80: whole blocks of sixteen first,
// whose addresses do not wait for the previous block's test as they would
// after a prefix count; then the ASCII prefix of the next eight, or one unit.
// Moves past one unit at least.
template <typename Unit>
[[gnu::always_inline]] inline void EncodeAsciiRun(const Unit* s, std::size_t size, std::size_t& i,
                                                  char*& out) {
  while (size - i >= 16 && AllAscii16(s + i)) {
    NarrowEight(s + i, out);
    NarrowEight(s + i + 8, out + 8);
    i += 16;
    out += 16;
  }
  if (size - i >= 8) {
    // Every unit encodes to at least one byte, so with eight units left the
    // output has room for eight bytes. Those past the ASCII prefix are
    // overwritten by what follows it.
    NarrowEight(s + i, out);
    const unsigned other = NonAsciiMask8(s + i);
    const std::size_t ascii = other == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(other));
    i += ascii;
    out += ascii;
  } else if (i < size && UnitValue(s[i]) < 0x80) {
    // The blocks may have ended at the end or before a unit that is not
    // ASCII.
    *out++ = static_cast<char>(s[i++]);
  }
}

// One code point from s[i], a unit that is not ASCII: below 0x800, and from
// there up outside the surrogates, inline; pairs, unpaired surrogates and
// elements above 0xFFFF through the general step.
template <typename Unit>
[[gnu::always_inline]] inline void EncodeOneUtf8(const Unit* s, std::size_t size, std::size_t& i,
                                                 char*& out) {
  const std::uint32_t unit = UnitValue(s[i]);
  if (unit < 0x800) {
    out[0] = static_cast<char>(0xC0 | (unit >> 6));
    out[1] = static_cast<char>(0x80 | (unit & 0x3F));
    out += 2;
    ++i;
  } else if (unit <= 0xFFFF && (unit & 0xF800) != 0xD800) {
    out[0] = static_cast<char>(0xE0 | (unit >> 12));
    out[1] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (unit & 0x3F));
    out += 3;
    ++i;
  } else {
    const UChar32 c = NextCodePoint(s, size, i);
    std::size_t written = 0;
    U8_APPEND_UNSAFE(out, written, c);
    out += written;
  }
}

template <typename Unit>
void EncodeUtf8Sse2(const Unit* s, std::size_t size, char* out) {
  std::size_t i = 0;
  while (i < size) {
    if (UnitValue(s[i]) < 0x80) {
      EncodeAsciiRun(s, size, i, out);
    } else {
      EncodeOneUtf8(s, size, i, out);
    }
  }
}

// Byte shuffles that pack four units' UTF-8 together. Each unit's bytes
// stand at the start of its own 32-bit lane; the index holds, for units 0 to
// 3, bit k set when unit k takes two bytes or more (low nibble) and three
// (high nibble).
struct Utf8Packing {
  std::uint8_t shuffle[256][16];
  std::uint8_t length[256];
};

constexpr Utf8Packing kUtf8Packing = [] {
  Utf8Packing packing{};
  for (unsigned index = 0; index < 256; ++index) {
    unsigned at = 0;
    for (unsigned k = 0; k < 4; ++k) {
      const unsigned bytes = 1 + ((index >> k) & 1) + ((index >> (k + 4)) & 1);
      for (unsigned b = 0; b < bytes && at < 16; ++b) {
        packing.shuffle[index][at++] = static_cast<std::uint8_t>(4 * k + b);
      }
    }
    packing.length[index] = static_cast<std::uint8_t>(at);
    for (unsigned rest = at; rest < 16; ++rest) packing.shuffle[index][rest] = 0x80;
  }
  return packing;
}();

// Encodes units[0..7] when none of them is a surrogate or above 0xFFFF (each
// then takes one to three bytes of its own) and returns how many bytes that
// gave; -1, writing nothing, otherwise. Stores 32 bytes at most; `out` must
// have room for them.
template <typename Unit>
__attribute__((target("avx2"))) inline int EncodeEightBmpAvx2(const Unit* units, char* out) {
  __m256i v;
  if constexpr (sizeof(Unit) == 4) {
    v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units));
    const __m256i high = _mm256_and_si256(v, _mm256_set1_epi32(static_cast<int>(0xFFFF0000u)));
    if (!_mm256_testz_si256(high, high)) return -1;
  } else {
    v = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(units)));
  }
  const __m256i surrogate = _mm256_cmpeq_epi32(
      _mm256_and_si256(v, _mm256_set1_epi32(0xF800)), _mm256_set1_epi32(0xD800));
  if (!_mm256_testz_si256(surrogate, surrogate)) return -1;
  const __m256i two_up = _mm256_cmpgt_epi32(v, _mm256_set1_epi32(0x7F));
  const __m256i three = _mm256_cmpgt_epi32(v, _mm256_set1_epi32(0x7FF));
  const __m256i cont = _mm256_set1_epi32(0x80);
  const __m256i six = _mm256_set1_epi32(0x3F);
  const __m256i last = _mm256_or_si256(_mm256_and_si256(v, six), cont);
  const __m256i middle = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(v, 6), six), cont);
  const __m256i two_bytes = _mm256_or_si256(
      _mm256_or_si256(_mm256_srli_epi32(v, 6), _mm256_set1_epi32(0xC0)), _mm256_slli_epi32(last, 8));
  const __m256i three_bytes =
      _mm256_or_si256(_mm256_or_si256(_mm256_srli_epi32(v, 12), _mm256_set1_epi32(0xE0)),
                      _mm256_or_si256(_mm256_slli_epi32(middle, 8), _mm256_slli_epi32(last, 16)));
  const __m256i words =
      _mm256_blendv_epi8(_mm256_blendv_epi8(v, two_bytes, two_up), three_bytes, three);
  const auto at_least_two = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(two_up)));
  const auto three_mask = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(three)));
  const unsigned low = (at_least_two & 0xF) | (three_mask & 0xF) << 4;
  const unsigned high = at_least_two >> 4 | (three_mask >> 4) << 4;
  const __m256i shuffle = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(kUtf8Packing.shuffle[low]))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(kUtf8Packing.shuffle[high])), 1);
  const __m256i packed = _mm256_shuffle_epi8(words, shuffle);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + kUtf8Packing.length[low]),
                   _mm256_extracti128_si256(packed, 1));
  return kUtf8Packing.length[low] + kUtf8Packing.length[high];
}

// As EncodeUtf8Sse2, with blocks of eight units that start outside ASCII
// encoded together.
template <typename Unit>
__attribute__((target("avx2"))) void EncodeUtf8Avx2(const Unit* s, std::size_t size, char* out) {
  std::size_t i = 0;
  while (i < size) {
    if (UnitValue(s[i]) < 0x80) {
      EncodeAsciiRun(s, size, i, out);
      continue;
    }
    // With 32 units left the output has room for 32 bytes (see above).
    if (size - i >= 32) {
      if (const int written = EncodeEightBmpAvx2(s + i, out); written >= 0) {
        i += 8;
        out += written;
        continue;
      }
    }
    EncodeOneUtf8(s, size, i, out);
  }
}

// Writes the UTF-8 bytes of `units` to `out`, which has room for
// Utf8Length(units) bytes.
template <typename Unit>
void EncodeUtf8(std::basic_string_view<Unit> units, char* out) {
  if (simd::Active() >= simd::Target::kAvx2) {
    EncodeUtf8Avx2(units.data(), units.size(), out);
  } else {
    EncodeUtf8Sse2(units.data(), units.size(), out);
  }
}

template <typename Unit>
std::size_t EncodedLengthOf(Charset charset, std::basic_string_view<Unit> units) {
  return charset == Charset::kUtf8 ? Utf8Length(units) : Windows1252Length(units);
}

template <typename Unit>
void EncodeTo(Charset charset, std::basic_string_view<Unit> units, char* out) {
  if (charset == Charset::kUtf8) {
    EncodeUtf8(units, out);
  } else {
    EncodeWindows1252(units, out);
  }
}

template <typename Unit>
void DecodeTo(Charset charset, std::string_view bytes, Unit* out) {
  if (charset == Charset::kUtf8) {
    DecodeUtf8(bytes, out);
  } else {
    DecodeWindows1252(bytes, out);
  }
}

}  // namespace

std::size_t DecodedLength(Charset charset, std::string_view bytes) {
  // Windows-1252 is single-byte: one unit per byte. Well-formed UTF-8 is
  // measured by a check and a count; the rest by the decoder's own rules.
  if (charset == Charset::kWindows1252) return bytes.size();
  const std::size_t units = Utf16LengthOfWellFormedUtf8(bytes);
  return units != kIllFormedUtf8 ? units : DecodeUtf8Slow(bytes, nullptr);
}

void Decode(Charset charset, std::string_view bytes, char16_t* out) { DecodeTo(charset, bytes, out); }
void Decode(Charset charset, std::string_view bytes, wchar_t* out) { DecodeTo(charset, bytes, out); }

std::size_t EncodedLength(Charset charset, std::u16string_view units) {
  return EncodedLengthOf(charset, units);
}
std::size_t EncodedLength(Charset charset, std::wstring_view units) {
  return EncodedLengthOf(charset, units);
}

void Encode(Charset charset, std::u16string_view units, char* out) { EncodeTo(charset, units, out); }
void Encode(Charset charset, std::wstring_view units, char* out) { EncodeTo(charset, units, out); }

}  // namespace pelvane::platform
