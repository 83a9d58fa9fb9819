#include "pelvane/decimal/dec_number.h"

#include <climits>

#include "pelvane/decimal/coefficient_units.h"

namespace std::decimal {
inline namespace pelvane {
namespace {

using ::pelvane::decimal_internal::CoefficientDigits;
using ::pelvane::decimal_internal::kUnitCount;

// Fills a working number with a non-negative integer and exponent 0; the
// caller sets the sign.
void SetMagnitude(_DecNumber& number, unsigned long long magnitude) {
  number.exponent = 0;
  for (int unit = 0; unit < kUnitCount; ++unit) {
    number.lsu[unit] = static_cast<decNumberUnit>(magnitude % 1000);
    magnitude /= 1000;
  }
  number.digits = CoefficientDigits(number);
}

// The magnitude of a signed value as an unsigned number, exact also for the
// most negative value.
unsigned long long Magnitude(long long value) {
  return value < 0 ? 0ull - static_cast<unsigned long long>(value)
                   : static_cast<unsigned long long>(value);
}

// -1, 0 or 1 as `left` is below, equal to or above `right`; neither may be
// a NaN (decNumber would signal an invalid operation for a signalling one).
_DecNumber Compare(const _DecNumber& left, const _DecNumber& right) {
  _ContextDefault context;
  _DecNumber result;
  decNumberCompare(&result, &left, &right, &context);
  return result;
}

}  // namespace

_DecNumber::_DecNumber(int _Value) : _DecNumber(static_cast<long long>(_Value)) {}

_DecNumber::_DecNumber(long long _Value) : _DecNumber() {
  SetMagnitude(*this, Magnitude(_Value));
  bits = _Value < 0 ? DECNEG : 0;
}

_DecNumber::_DecNumber(unsigned long long _Value) : _DecNumber() {
  SetMagnitude(*this, _Value);
}

bool operator==(const _DecNumber& _Left, const _DecNumber& _Right) {
  return !_Left._IsNan() && !_Right._IsNan() &&
         Compare(_Left, _Right)._IsZero();
}

bool operator<=(const _DecNumber& _Left, const _DecNumber& _Right) {
  return !_Left._IsNan() && !_Right._IsNan() &&
         Compare(_Left, _Right)._IsNegativeOrZero();
}

long long _DecNumber::_ToLongLong() const {
  if (_IsInfinite()) return _IsNegative() ? LLONG_MIN : LLONG_MAX;
  if (_IsNan()) return LLONG_MIN;
  // A zero is inside the range whatever its exponent (0E+25 included).
  if (_IsZero()) return 0;

  _ContextDefault context;
  context.digits = 20;
  context.round = DEC_ROUND_DOWN;
  _DecNumber integer;
  decNumberToIntegralValue(&integer, this, &context);

  const long long saturated = _IsNegative() ? LLONG_MIN : LLONG_MAX;
  if (integer.digits + integer.exponent > 19) return saturated;
  if (integer.exponent > 0) {
    // At most 19 digits in all, so the rescaling to exponent 0 is exact.
    const _DecNumber zero(0);
    decNumberQuantize(&integer, &integer, &zero, &context);
  }

  unsigned long long magnitude = 0;
  for (int unit = (integer.digits + DECDPUN - 1) / DECDPUN - 1; unit >= 0;
       --unit) {
    magnitude = magnitude * 1000 + integer.lsu[unit];
  }
  constexpr unsigned long long kMaxPositive = LLONG_MAX;
  if (!_IsNegative()) {
    return magnitude > kMaxPositive ? LLONG_MAX
                                    : static_cast<long long>(magnitude);
  }
  // Two's complement negation: a magnitude of 2^63 gives LLONG_MIN.
  return magnitude > kMaxPositive + 1 ? LLONG_MIN
                                      : static_cast<long long>(0ull - magnitude);
}

}  // namespace pelvane
}  // namespace std::decimal
