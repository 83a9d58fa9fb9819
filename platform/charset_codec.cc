#include "platform/charset_codec.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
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

// Bit 7 of each of eight bytes: a word of ASCII has none of them set.
inline constexpr std::uint64_t kHighBits = 0x8080808080808080u;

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
    while (size - i >= 8) {
      std::uint64_t word;
      std::memcpy(&word, s + i, 8);
      if ((word & kHighBits) != 0) break;
      for (int k = 0; k < 8; ++k) out[i + k] = static_cast<Unit>(s[i + k]);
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
    while (length - i >= 8) {
      std::uint64_t word;
      std::memcpy(&word, s + i, 8);
      if ((word & kHighBits) != 0) break;
      if constexpr (kWrite) {
        for (int k = 0; k < 8; ++k) out[count + k] = s[i + k];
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

// Encodes `units`, writing the bytes to `out` unless `out` is a nullptr_t,
// and returns how many there are.
template <typename Unit, typename Out>
std::size_t EncodeUtf8(std::basic_string_view<Unit> units, Out out) {
  constexpr bool kWrite = !std::is_same_v<Out, std::nullptr_t>;
  std::size_t count = 0;
  const std::size_t size = units.size();
  for (std::size_t i = 0; i < size; ++i) {
    // ASCII goes eight units at a time, in a form the compiler vectorizes.
    while (size - i >= 8) {
      std::uint32_t any = 0;
      for (int k = 0; k < 8; ++k) any |= UnitValue(units[i + k]);
      if (any >= 0x80) break;
      if constexpr (kWrite) {
        for (int k = 0; k < 8; ++k) out[count + k] = static_cast<char>(units[i + k]);
      }
      count += 8;
      i += 8;
    }
    if (i == size) break;
    const std::uint32_t unit = UnitValue(units[i]);
    if (unit < 0x80) {
      if constexpr (kWrite) out[count] = static_cast<char>(unit);
      count += 1;
      continue;
    }
    UChar32 c = static_cast<UChar32>(unit);
    if (unit > 0xFFFF) {
      c = 0xFFFD;
    } else if (U16_IS_SURROGATE(unit)) {
      if (U16_IS_SURROGATE_LEAD(unit) && i + 1 < size && U16_IS_TRAIL(UnitValue(units[i + 1]))) {
        c = U16_GET_SUPPLEMENTARY(unit, UnitValue(units[i + 1]));
        ++i;
      } else {
        c = 0xFFFD;
      }
    }
    if constexpr (kWrite) {
      U8_APPEND_UNSAFE(out, count, c);
    } else {
      count += U8_LENGTH(c);
    }
  }
  return count;
}

template <typename Unit>
std::size_t EncodedLengthOf(Charset charset, std::basic_string_view<Unit> units) {
  if (charset == Charset::kUtf8) return EncodeUtf8(units, nullptr);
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
