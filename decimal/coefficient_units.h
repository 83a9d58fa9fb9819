// Digit counting over the base-1000 units of a working number (private to
// the decimal layer).
#pragma once

#include <cstdint>

namespace pelvane::decimal_internal {

// Decimal digits of one unit from 0 to 999; 1 for 0.
inline int DigitsOfUnit(unsigned unit) {
  return unit >= 100 ? 3 : unit >= 10 ? 2 : 1;
}

// Exact count of significant digits of the coefficient held in all `count`
// units (least significant first); 1 for zero.
inline int DigitsOfUnits(const std::uint16_t* units, int count) {
  int top = count - 1;
  while (top > 0 && units[top] == 0) --top;
  return 3 * top + DigitsOfUnit(units[top]);
}

}  // namespace pelvane::decimal_internal
