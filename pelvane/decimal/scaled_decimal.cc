#include "pelvane/decimal/scaled_decimal.h"

#include <algorithm>
#include <bitset>
#include <stdexcept>

#include "pelvane/decimal/bitset128.h"
#include "pelvane/decimal/coefficient_units.h"

namespace std::decimal {
inline namespace pelvane {
namespace {

using ::pelvane::decimal_internal::CoefficientDigits;
using ::pelvane::decimal_internal::kUnitCount;

// The largest scale the 8-bit scale byte holds.
constexpr int kMaxScale = 255;

// 2^96 - 1 has 29 digits: a coefficient with more digits never fits the
// 96 bits of the parts.
constexpr int kMaxDigitsIn96Bits = 29;

[[noreturn]] void ThrowOverflow() { throw overflow_error("bitset overflow"); }
[[noreturn]] void ThrowOutOfRange() {
  throw out_of_range("invalid bitset position");
}

// The working context of the halving loop: 45 digits, cutting toward zero.
struct HalvingContext : _ContextDefault {
  HalvingContext() {
    digits = 45;
    round = DEC_ROUND_DOWN;
  }
};

}  // namespace

void _SetCoefficient128(_DecNumber& _Number, long long _High,
                        unsigned long long _Low) {
  _Number.exponent = 0;
  bitset<128> rest = (bitset<128>(static_cast<unsigned long long>(_High)) << 64) |
                     bitset<128>(_Low);
  const bitset<128> thousand(1000);
  int unit = 0;
  // One division gives both the unit and what is left; once nothing is
  // left, the remaining units are zero.
  for (; unit < kUnitCount && rest.any(); ++unit) {
    bitset<128> remainder;
    _DivMod128(rest, thousand, rest, remainder);
    _Number.lsu[unit] = static_cast<decNumberUnit>(remainder.to_ulong());
  }
  for (; unit < kUnitCount; ++unit) _Number.lsu[unit] = 0;
  _Number.digits = CoefficientDigits(_Number);
}

_DecNumber::_DecNumber(long long _High, unsigned long long _Low,
                       int _Exponent, bool _Sign)
    : _DecNumber() {
  bits = _Sign ? DECNEG : 0;
  _SetCoefficient128(*this, _High, _Low);
  // decNumber needs the adjusted exponent (exponent + digits - 1) within
  // +-999999999: beyond it, its arithmetic on the exponent wraps and its
  // comparisons and roundings read outside the coefficient. Anywhere in that
  // range lies far beyond every format and every long long, so the clamp
  // keeps the infinity, zero or saturation that the value gives.
  const int extra_digits = digits - 1;
  exponent = std::clamp(_Exponent, DEC_MIN_EMIN - extra_digits,
                        DEC_MAX_EMAX - extra_digits);
}

decimal128 make_decimal128(long long _High, unsigned long long _Low,
                           int _Exponent, bool _Sign) {
  return decimal128(_DecNumber(_High, _Low, _Exponent, _Sign));
}

void _ToDECIMAL(unsigned long& _High, unsigned long long& _Low,
                unsigned char& _Scale, unsigned char& _Sign,
                const _DecNumber& _Value) {
  // Halving an infinity gives the infinity again: it has no coefficient.
  if (_Value._IsInfinite()) ThrowOverflow();

  HalvingContext context;
  _DecNumber working(_Value);
  working.exponent = 0;
  int scale = 0;
  if (!_Value._IsNan()) {
    if (_Value.exponent < -kMaxScale) ThrowOutOfRange();
    if (_Value.exponent < 0) {
      scale = -_Value.exponent;
    } else if (_Value.exponent > 0 && !_Value._IsZero()) {
      // Multiply the exponent out into the coefficient; within 29 digits
      // this is exact under the 45-digit context.
      if (_Value.digits + _Value.exponent > kMaxDigitsIn96Bits) ThrowOverflow();
      const _DecNumber zero(0);
      working.exponent = _Value.exponent;
      decNumberQuantize(&working, &working, &zero, &context);
    }
  }

  // Each halving of the integer W leaves a fraction exactly when its lowest
  // bit is 1; cutting toward zero then drops that bit. A NaN equals
  // nothing, so it sets every bit and runs into the 129th.
  const _DecNumber five(5);
  bitset<128> coefficient;
  for (size_t bit = 0; !working._IsZero(); ++bit) {
    decNumberMultiply(&working, &working, &five, &context);
    --working.exponent;
    _DecNumber integer;
    decNumberToIntegralValue(&integer, &working, &context);
    if (!(working == integer)) {
      if (bit >= 128) ThrowOutOfRange();
      coefficient[bit] = true;
    }
    working = integer;
  }

  constexpr unsigned long long kAllOnes = ~0ull;
  _Low = (coefficient & bitset<128>(kAllOnes)).to_ullong();
  if ((coefficient >> 96).any()) ThrowOverflow();
  _High = static_cast<unsigned long>((coefficient >> 64).to_ullong());
  _Scale = static_cast<unsigned char>(scale);
  _Sign = _Value._IsNegative() ? DECNEG : 0;
}

}  // namespace pelvane
}  // namespace std::decimal
