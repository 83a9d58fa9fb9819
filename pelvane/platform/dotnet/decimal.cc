/*
 * Builds Decimals from four 32-bit words and gives them back as a managed array. The array
 * constructor and Convert both pass through FromWords, so word 3 gets the same check on either
 * path.
 */
#include "pelvane/platform/dotnet/decimal.h"

#include "pelvane/platform/dotnet/exception.h"

namespace System {
namespace {

// The bits word 3 may have set: the scale byte and the sign.
constexpr std::uint32_t kFlagBits = 0x80FF'0000u;
constexpr std::uint32_t kMaxScale = 28;

[[noreturn]] void ThrowInvalidBits() {
  throw ArgumentException(
      "Decimal byte array constructor requires an array of length four containing valid decimal "
      "bytes.");
}

}  // namespace

Decimal::Decimal(const Array<Int32>& bits) {
  if (bits == nullptr) throw ArgumentNullException("bits");
  if (bits.Length() != 4) ThrowInvalidBits();
  *this = FromWords({static_cast<std::uint32_t>(bits[0]), static_cast<std::uint32_t>(bits[1]),
                     static_cast<std::uint32_t>(bits[2]), static_cast<std::uint32_t>(bits[3])});
}

Decimal Decimal::FromWords(const std::array<std::uint32_t, 4>& words) {
  const std::uint32_t flags = words[3];
  // Word 3 may set only the scale byte and the sign: 0x001C0000 (scale 28) passes, while
  // 0x001D0000 (scale 29) and 0x00000001 throw.
  if ((flags & ~kFlagBits) != 0 || ((flags >> kScaleShift) & 0xFF) > kMaxScale) {
    ThrowInvalidBits();
  }
  Decimal d;
  d.words_ = words;
  return d;
}

Array<Int32> Decimal::GetBits(const Decimal& d) {
  Array<Int32> bits = Array<Int32>::New(4);
  for (Int32 i = 0; i < 4; ++i) {
    // The words go back as signed values, so a set sign bit in word 3 reads as a negative Int32.
    bits[i] = static_cast<Int32>(d.words_[static_cast<std::size_t>(i)]);
  }
  return bits;
}

}  // namespace System
