// System::Decimal: the managed runtime's 128-bit scaled decimal.
//
// A value type of four 32-bit words, as the runtime publishes them: words
// 0 to 2 hold a 96-bit unsigned coefficient, least significant word first;
// word 3 holds the scale (0 to 28, the number of decimal places) in bits 16
// to 23 and the sign in bit 31, every other bit 0. The value is the
// coefficient divided by ten to the scale, negated when the sign is set.
// A value keeps its form: 1.0 (10, scale 1) is not made 1, and a negative
// zero stays negative. There is no arithmetic and no comparison here; the
// runtime's equality is numeric, which the four words do not give.
#pragma once

#include <array>
#include <cstdint>

#include "pelvane/platform/dotnet/array.h"
#include "pelvane/platform/dotnet/types.h"

// The library's Convert (convert/convert.h) moves decimals in and out by
// their words.
class Convert;

namespace System {

class Decimal {
 public:
  // Zero: four zero words.
  constexpr Decimal() noexcept = default;

  // The decimal whose four words are the elements of `bits`. Throws
  // ArgumentNullException for a null array and ArgumentException when it
  // has not exactly four elements, when word 3 has a bit set outside the
  // scale and the sign, or when the scale is above 28.
  explicit Decimal(const Array<Int32>& bits);

  // A new array of the four words of `d`.
  static Array<Int32> GetBits(const Decimal& d);

 private:
  friend class Convert;
  friend class ::Convert;

  static constexpr std::uint32_t kSignBit = 0x8000'0000u;
  static constexpr int kScaleShift = 16;

  // The decimal of four words, checked as the array constructor checks
  // them; for Convert, which has the words without an array.
  static Decimal FromWords(const std::array<std::uint32_t, 4>& words);

  // Words 0 to 3, read as unsigned.
  std::array<std::uint32_t, 4> words_{};
};

}  // namespace System
