#include "pelvane/platform/charset_codec.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <type_traits>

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

// ---------------------------------------------------------------- Windows-1252

struct Windows1252Tables {
  std::array<char16_t, 256> to_unicode;
  // Indexed by UTF-16 unit; '?' where the code page has no byte.
  std::array<unsigned char, 0x10000> from_unicode;
};

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// Reads the code page's 256 mappings from ICU's converter once. The
// converter maps every byte to exactly one BMP code point, and no two bytes
// to the same one, so the two tables say all that the converter would.
const Windows1252Tables& Windows1252() {
  static const std::unique_ptr<const Windows1252Tables> tables = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open("windows-1252", &status));
    if (U_FAILURE(status)) {
      throw std::runtime_error("ICU has no windows-1252 converter");
    }
    auto t = std::make_unique<Windows1252Tables>();
    t->from_unicode.fill('?');
    for (int byte = 0; byte < 256; ++byte) {
      const char in = static_cast<char>(byte);
      UChar out[4];
      status = U_ZERO_ERROR;
      const int32_t n = ucnv_toUChars(converter.get(), out, 4, &in, 1, &status);
      // The fast paths below take ASCII to map to itself and every byte to
      // one BMP code point.
      if (U_FAILURE(status) || n != 1 || U16_IS_SURROGATE(out[0]) ||
          (byte < 0x80 && out[0] != byte)) {
        throw std::runtime_error("ICU's windows-1252 converter is not the expected code page");
      }
      t->to_unicode[byte] = out[0];
      t->from_unicode[out[0]] = static_cast<unsigned char>(byte);
    }
    return std::unique_ptr<const Windows1252Tables>(std::move(t));
  }();
  return *tables;
}

template <typename Unit>
void DecodeWindows1252(std::string_view bytes, Unit* out) {
  const auto& to_unicode = Windows1252().to_unicode;
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i < size) {
    // ASCII maps to itself; it goes eight bytes at a time, vectorized.
    while (size - i >= 8 && EightAscii(s + i)) {
      WidenEightAscii(s + i, out + i);
      i += 8;
    }
    // Up to and including the next byte outside ASCII, through the table.
    const std::size_t stop = std::min(size, i + 8);
    for (; i < stop; ++i) {
      out[i] = static_cast<Unit>(to_unicode[s[i]]);
      if (s[i] >= 0x80) {
        ++i;
        break;
      }
    }
  }
}

// Calls `emit(byte)` for each byte that `units` encodes to.
template <typename Unit, typename Emit>
void EncodeWindows1252(std::basic_string_view<Unit> units, Emit emit) {
  const auto& from_unicode = Windows1252().from_unicode;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint32_t unit = UnitValue(units[i]);
    if (unit > 0xFFFF) {
      emit('?');
    } else if (U16_IS_LEAD(unit) && i + 1 < units.size() && U16_IS_TRAIL(UnitValue(units[i + 1]))) {
      // No supplementary code point is in the code page: one '?' for the pair.
      emit('?');
      ++i;
    } else {
      emit(static_cast<char>(from_unicode[unit]));
    }
  }
}

// ----------------------------------------------------------------------- UTF-8

// Decodes `bytes`, writing the units to `out` unless `out` is a nullptr_t, and
// returns how many there are. ASCII goes eight bytes at a time; everything
// else through ICU's UTF-8 decoder, which substitutes U+FFFD per maximal
// subpart.
template <typename Out>
std::size_t DecodeUtf8(std::string_view bytes, Out out) {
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

// Whether all eight of units[0..7] are ASCII: cheaper than the mask when only
// the answer counts.
template <typename Unit>
bool AllAscii8(const Unit* units) {
#if defined(__SSE2__)
  if constexpr (sizeof(Unit) == 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 4));
    const __m128i high = _mm_and_si128(_mm_or_si128(a, b), _mm_set1_epi32(~0x7F));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(high, _mm_setzero_si128())) == 0xFFFF;
  }
#endif
  return NonAsciiMask8(units) == 0;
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

// The UTF-8 length of units[0..7] when none of them is a surrogate or above
// 0xFFFF (each then encodes alone, in 1, 2 or 3 bytes); -1 otherwise.
template <typename Unit>
int Utf8LengthOfEightBmp(const Unit* units) {
#if defined(__SSE2__)
  if constexpr (sizeof(Unit) == 2 || sizeof(Unit) == 4) {
    __m128i v;
    if constexpr (sizeof(Unit) == 4) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 4));
      const __m128i wide = _mm_and_si128(_mm_or_si128(a, b), _mm_set1_epi32(~0xFFFF));
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(wide, _mm_setzero_si128())) != 0xFFFF) return -1;
      // All below 0x10000: sign-extending the low halves makes the signed
      // pack exact.
      v = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(a, 16), 16),
                          _mm_srai_epi32(_mm_slli_epi32(b, 16), 16));
    } else {
      v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    }
    const __m128i top5 = _mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xF800)));
    const __m128i surrogate = _mm_cmpeq_epi16(top5, _mm_set1_epi16(static_cast<short>(0xD800)));
    if (_mm_movemask_epi8(surrogate) != 0) return -1;
    // Each unit takes 3 bytes, one less below 0x800 and one less again
    // below 0x80: count those flags, one byte each, with a sum of bytes.
    const __m128i below_800 = _mm_cmpeq_epi16(top5, _mm_setzero_si128());
    const __m128i ascii =
        _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(~0x7F)), _mm_setzero_si128());
    const __m128i flags = _mm_and_si128(_mm_packs_epi16(below_800, ascii), _mm_set1_epi8(1));
    const __m128i sums = _mm_sad_epu8(flags, _mm_setzero_si128());
    return 24 - _mm_cvtsi128_si32(sums) - _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
  }
#endif
  int length = 0;
  for (int k = 0; k < 8; ++k) {
    const std::uint32_t unit = UnitValue(units[k]);
    if (unit > 0xFFFF || U16_IS_SURROGATE(unit)) return -1;
    length += U8_LENGTH(unit);
  }
  return length;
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

// The number of bytes that EncodeUtf8 writes for `units`.
template <typename Unit>
std::size_t Utf8Length(std::basic_string_view<Unit> units) {
  const Unit* const s = units.data();
  const std::size_t size = units.size();
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < size) {
    if (size - i >= 8) {
      if (AllAscii8(s + i)) {
        i += 8;
        count += 8;
        continue;
      }
      if (const int length = Utf8LengthOfEightBmp(s + i); length >= 0) {
        i += 8;
        count += static_cast<std::size_t>(length);
        continue;
      }
      const int ascii = std::countr_zero(NonAsciiMask8(s + i));
      i += static_cast<std::size_t>(ascii);
      count += static_cast<std::size_t>(ascii);
    } else if (UnitValue(s[i]) < 0x80) {
      ++i;
      ++count;
      continue;
    }
    const UChar32 c = NextCodePoint(s, size, i);  // U8_LENGTH reads its argument more than once
    count += U8_LENGTH(c);
  }
  return count;
}

// Writes the UTF-8 bytes of `units` to `out`, which has room for
// Utf8Length(units) bytes.
template <typename Unit>
void EncodeUtf8(std::basic_string_view<Unit> units, char* out) {
  const Unit* const s = units.data();
  const std::size_t size = units.size();
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < size) {
    if (size - i >= 8) {
      // Every unit encodes to at least one byte, so with eight units left the
      // output has room for eight bytes at `count`. Those past the ASCII
      // prefix are overwritten by the code point that follows it.
      NarrowEight(s + i, out + count);
      if (AllAscii8(s + i)) {
        i += 8;
        count += 8;
        continue;
      }
      const int ascii = std::countr_zero(NonAsciiMask8(s + i));
      i += static_cast<std::size_t>(ascii);
      count += static_cast<std::size_t>(ascii);
    } else if (UnitValue(s[i]) < 0x80) {
      out[count++] = static_cast<char>(s[i++]);
      continue;
    }
    const UChar32 c = NextCodePoint(s, size, i);
    U8_APPEND_UNSAFE(out, count, c);
  }
}

template <typename Unit>
std::size_t EncodedLengthOf(Charset charset, std::basic_string_view<Unit> units) {
  if (charset == Charset::kUtf8) return Utf8Length(units);
  std::size_t count = 0;
  EncodeWindows1252(units, [&count](char) { ++count; });
  return count;
}

template <typename Unit>
void EncodeTo(Charset charset, std::basic_string_view<Unit> units, char* out) {
  if (charset == Charset::kUtf8) {
    EncodeUtf8(units, out);
  } else {
    EncodeWindows1252(units, [&out](char byte) { *out++ = byte; });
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
  // Windows-1252 is single-byte: one unit per byte.
  return charset == Charset::kUtf8 ? DecodeUtf8(bytes, nullptr) : bytes.size();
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
