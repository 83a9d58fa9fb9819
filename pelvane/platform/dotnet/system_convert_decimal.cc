#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "pelvane/platform/dotnet/exception.h"
#include "pelvane/platform/dotnet/system_convert.h"

namespace System {
namespace {

// Ten to the powers 0 to 28, as correctly rounded doubles (from 1e23 on
// they are not exact). Both conversions need no power beyond 28.
constexpr std::array<double, 29> kPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14,
    1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};

constexpr int kMaxScale = 28;
constexpr int kSignificantDigits = 15;
constexpr std::uint32_t kSignBit = 0x8000'0000u;

}  // namespace

Decimal Convert::ToDecimal(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  // The binary exponent e with 2^(e-1) <= |value| < 2^e for normal values.
  const int e = static_cast<int>((bits >> 52) & 0x7FF) - 1022;
  if (e < -94) return Decimal();  // below 2^-95, or zero, or subnormal
  if (e > 96) throw OverflowException("Value was either too large or too small for a Decimal.");

  // Scale |value| by 10^p to about 15 digits before the point; 19728 /
  // 65536 is just below log10(2), so p may come out one too high or low.
  double x = std::fabs(value);
  int p = kSignificantDigits - 1 - ((e * 19728) >> 16);
  if (p >= 0) {
    p = std::min(p, kMaxScale);
    x *= kPowersOfTen[static_cast<std::size_t>(p)];
  } else if (p != -1 || x >= 1e15) {
    x /= kPowersOfTen[static_cast<std::size_t>(-p)];
  } else {
    p = 0;
  }
  if (x < 1e14 && p < kMaxScale) {
    x *= 10;
    ++p;
  }

  // Every x here is below 10^16, well inside 64 bits.
  auto m = static_cast<std::uint64_t>(x);
  const double rest = x - static_cast<double>(m);
  if (rest > 0.5 || (rest == 0.5 && (m & 1) != 0)) ++m;
  if (m == 0) return Decimal();

  unsigned __int128 coefficient = m;
  if (p < 0) {
    // Whole digits past the 15th come back as zeros: at most 10^14 times a
    // number below 2^96 / 10^14, so below 2^96.
    for (int i = 0; i < -p; ++i) coefficient *= 10;
    p = 0;
  } else {
    int lmax = std::min(p, kSignificantDigits - 1);
    for (const int drop : {8, 4, 2, 1}) {
      const auto divisor = static_cast<std::uint64_t>(kPowersOfTen[static_cast<std::size_t>(drop)]);
      if (drop <= lmax && m % divisor == 0) {
        m /= divisor;
        p -= drop;
        lmax -= drop;
      }
    }
    coefficient = m;
  }

  Decimal result;
  result.words_[0] = static_cast<std::uint32_t>(coefficient);
  result.words_[1] = static_cast<std::uint32_t>(coefficient >> 32);
  result.words_[2] = static_cast<std::uint32_t>(coefficient >> 64);
  result.words_[3] = static_cast<std::uint32_t>(p) << Decimal::kScaleShift;
  if (std::signbit(value)) result.words_[3] |= kSignBit;
  return result;
}

double Convert::ToDouble(const Decimal& value) {
  const std::uint64_t low = (std::uint64_t{value.words_[1]} << 32) | value.words_[0];
  const double high = static_cast<double>(value.words_[2]) * 18446744073709551616.0;  // 2^64
  const auto scale = (value.words_[3] >> Decimal::kScaleShift) & 0xFF;
  const double magnitude = (static_cast<double>(low) + high) / kPowersOfTen[scale];
  return (value.words_[3] & kSignBit) != 0 ? -magnitude : magnitude;
}

}  // namespace System
