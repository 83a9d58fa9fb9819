// Digit counting over the base-1000 units of a working number (private to
// the decimal layer).
#pragma once

#include <decNumber.h>

namespace pelvane::decimal_internal {

// The units of every working number, least significant first.
inline constexpr int kUnitCount = DECNUMUNITS;

// Decimal digits of one unit from 0 to 999; 1 for 0.
inline int DigitsOfUnit(unsigned unit) {
  return unit >= 100 ? 3 : unit >= 10 ? 2 : 1;
}

// Exact count of significant digits of the coefficient held in all the
// units of `number`, whatever its `digits` says; 1 for zero.
inline int CoefficientDigits(const decNumber& number) {
  int top = kUnitCount - 1;
  while (top > 0 && number.lsu[top] == 0) --top;
  return 3 * top + DigitsOfUnit(number.lsu[top]);
}

}  // namespace pelvane::decimal_internal
