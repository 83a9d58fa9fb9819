#include "pelvane/platform/dotnet/decimal.h"

#include "pelvane/platform/dotnet/exception.h"

namespace System {
namespace {

// The bits word 3 may have set: the scale byte and the sign.
constexpr std::uint32_t kFlagBits = 0x80FF'0000u;
constexpr std::uint32_t kMaxScale = 28;

}  // namespace

Decimal::Decimal(const Array<Int32>& bits) {
  if (bits == nullptr) throw ArgumentNullException("bits");
  if (bits.Length() == 4) {
    const auto flags = static_cast<std::uint32_t>(bits[3]);
    if ((flags & ~kFlagBits) == 0 && ((flags >> kScaleShift) & 0xFF) <= kMaxScale) {
      for (Int32 i = 0; i < 4; ++i) {
        words_[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(bits[i]);
      }
      return;
    }
  }
  throw ArgumentException(
      "Decimal byte array constructor requires an array of length four containing valid decimal "
      "bytes.");
}

Array<Int32> Decimal::GetBits(const Decimal& d) {
  Array<Int32> bits = Array<Int32>::New(4);
  for (Int32 i = 0; i < 4; ++i) {
    bits[i] = static_cast<Int32>(d.words_[static_cast<std::size_t>(i)]);
  }
  return bits;
}

}  // namespace System
