// Slow, obviously correct forms of the scaled-decimal conversions, kept
// beside the fast ones in scaled_decimal.cc; the tests hold the fast forms
// to these on random and boundary inputs, outcome for outcome: the same
// results, the same exceptions, the same outputs written before a throw and
// the same SIGFPE. Each works bit by bit: the coefficient is cut into
// base-1000 units by binary long division by 1000, and split into bits by
// halving it again and again in decimal arithmetic. Internal; not installed.
#pragma once

#include <bitset>
#include <cstddef>
#include <stdexcept>

#include "pelvane/decimal/bitset128.h"
#include "pelvane/decimal/coefficient_units.h"
#include "pelvane/decimal/dec_number.h"
#include "pelvane/decimal/interchange.h"

namespace pelvane::decimal_internal::reference {

// Sets the 15 units, `digits` and an exponent of 0 from the 128-bit
// coefficient whose upper half is the bit pattern of `high`; keeps `bits`.
inline void SetCoefficient128(std::decimal::_DecNumber& number, long long high,
                              unsigned long long low) {
  number.exponent = 0;
  std::bitset<128> rest =
      (std::bitset<128>(static_cast<unsigned long long>(high)) << 64) |
      std::bitset<128>(low);
  const std::bitset<128> thousand(1000);
  int unit = 0;
  // One division gives both the unit and what is left; once nothing is
  // left, the remaining units are zero.
  for (; unit < kUnitCount && rest.any(); ++unit) {
    std::bitset<128> remainder;
    std::decimal::_DivMod128(rest, thousand, rest, remainder);
    number.lsu[unit] = static_cast<decNumberUnit>(remainder.to_ulong());
  }
  for (; unit < kUnitCount; ++unit) number.lsu[unit] = 0;
  number.digits = CoefficientDigits(number);
}

// The working number of `_DecNumber(high, low, exponent, sign)`: the
// exponent is clamped so that the adjusted exponent stays within
// decNumber's +-999999999.
inline std::decimal::_DecNumber Coefficient128Number(long long high,
                                                     unsigned long long low,
                                                     int exponent, bool sign) {
  std::decimal::_DecNumber number;
  number.bits = sign ? DECNEG : 0;
  SetCoefficient128(number, high, low);
  const int extra_digits = number.digits - 1;
  if (exponent < DEC_MIN_EMIN - extra_digits) {
    number.exponent = DEC_MIN_EMIN - extra_digits;
  } else if (exponent > DEC_MAX_EMAX - extra_digits) {
    number.exponent = DEC_MAX_EMAX - extra_digits;
  } else {
    number.exponent = exponent;
  }
  return number;
}

inline std::decimal::decimal128 make_decimal128(long long high,
                                                unsigned long long low,
                                                int exponent, bool sign) {
  return std::decimal::decimal128(
      Coefficient128Number(high, low, exponent, sign));
}

// The halving form of `_ToDECIMAL`: step n of the loop finds bit n of the
// coefficient, set when halving the integer left so far leaves a fraction.
inline void ToDECIMAL(unsigned long& high_out, unsigned long long& low_out,
                      unsigned char& scale_out, unsigned char& sign_out,
                      const std::decimal::_DecNumber& value) {
  // Halving an infinity gives the infinity again: it has no coefficient.
  if (value._IsInfinite()) throw std::overflow_error("bitset overflow");

  std::decimal::_ContextDefault context;
  context.digits = 45;
  context.round = DEC_ROUND_DOWN;
  std::decimal::_DecNumber working(value);
  working.exponent = 0;
  int scale = 0;
  if (!value._IsNan()) {
    if (value.exponent < -255)
      throw std::out_of_range("invalid bitset position");
    if (value.exponent < 0) {
      scale = -value.exponent;
    } else if (value.exponent > 0 && !value._IsZero()) {
      // Multiplied out, the coefficient has digits + exponent digits: exact
      // under the 45-digit context, and beyond it at least 10^45, far past
      // the 128 bits the halving may set.
      if (value.exponent > 45 - value.digits) {
        throw std::out_of_range("invalid bitset position");
      }
      const std::decimal::_DecNumber zero(0);
      working.exponent = value.exponent;
      decNumberQuantize(&working, &working, &zero, &context);
    }
  }

  // A NaN equals nothing, so it sets every bit and runs into the 129th; a
  // signalling one makes the first multiplication an invalid operation,
  // which the context traps.
  const std::decimal::_DecNumber five(5);
  std::bitset<128> coefficient;
  for (std::size_t bit = 0; !working._IsZero(); ++bit) {
    decNumberMultiply(&working, &working, &five, &context);
    --working.exponent;
    std::decimal::_DecNumber integer;
    decNumberToIntegralValue(&integer, &working, &context);
    if (!(working == integer)) {
      if (bit >= 128) throw std::out_of_range("invalid bitset position");
      coefficient[bit] = true;
    }
    working = integer;
  }

  constexpr unsigned long long kAllOnes = ~0ull;
  low_out = (coefficient & std::bitset<128>(kAllOnes)).to_ullong();
  if ((coefficient >> 96).any()) throw std::overflow_error("bitset overflow");
  high_out = static_cast<unsigned long>((coefficient >> 64).to_ullong());
  scale_out = static_cast<unsigned char>(scale);
  sign_out = value._IsNegative() ? DECNEG : 0;
}

}  // namespace pelvane::decimal_internal::reference
