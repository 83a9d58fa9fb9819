#include "pelvane/decimal/binary_double.h"

#include <bit>
#include <cmath>
#include <type_traits>

namespace std::decimal {
inline namespace pelvane {
namespace {

constexpr uint64_t kSignBit = 0x8000000000000000u;
constexpr uint64_t kExponentField = 0x7FF0000000000000u;
constexpr uint64_t kFractionField = 0x000FFFFFFFFFFFFFu;
constexpr uint64_t kPositiveInfinity = 0x7FF0000000000000u;
constexpr uint64_t kQuietNan = 0xFFF8000000000000u;
constexpr int kFractionBits = 52;
constexpr int kExponentBias = 1023;
// The exponent of the smallest normal double; below it the leading bit is
// stored in the fraction field, whose lowest bit weighs 2^-1074.
constexpr int kMinNormalExponent = -1022;

// Both directions compute at 45 digits under the default context's
// half-up rounding and traps.
struct WorkingContext : _ContextDefault {
  WorkingContext() { digits = 45; }
};

// The constants live as long as the process: a trivially destructible
// static is never torn down at exit, so a conversion running in another
// thread's exit path still finds them.
static_assert(is_trivially_destructible_v<_DecNumber>);

}  // namespace

_BinaryDouble::_BinaryDouble(double _Value) : _Bytes{} {
  _SetBits(bit_cast<uint64_t>(_Value));
}

_BinaryDouble::operator double() const { return bit_cast<double>(_Bits()); }

uint64_t _BinaryDouble::_Bits() const {
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | _Bytes[i];
  return value;
}

void _BinaryDouble::_SetBits(uint64_t _Value) {
  for (int i = 0; i < 8; ++i) {
    _Bytes[i] = static_cast<unsigned char>(_Value >> (8 * i));
  }
}

// The predicates read the bits: a floating comparison with a NaN would
// raise the invalid-operation flag.
bool _BinaryDouble::_Denormal() const {
  const uint64_t bits = _Bits();
  return (bits & kExponentField) == 0 && (bits & kFractionField) != 0;
}

bool _BinaryDouble::_Negative() const {
  const uint64_t bits = _Bits();
  return (bits & kSignBit) != 0 && (bits & ~kSignBit) != 0 && !_Nan();
}

bool _BinaryDouble::_Nan() const {
  const uint64_t bits = _Bits();
  return (bits & kExponentField) == kExponentField &&
         (bits & kFractionField) != 0;
}

bool _BinaryDouble::_Infinite() const {
  return (_Bits() & ~kSignBit) == kPositiveInfinity;
}

uint16_t _BinaryDouble::_BiasedExponent() const {
  return static_cast<uint16_t>((_Bits() & kExponentField) >> kFractionBits);
}

int16_t _BinaryDouble::_Exponent() const {
  return static_cast<int16_t>(_BiasedExponent() - kExponentBias);
}

void _BinaryDouble::_SetExponent(int _Exp) {
  // Unsigned arithmetic: the field keeps the sum modulo 2^11 for every int.
  const uint64_t field =
      (static_cast<uint64_t>(static_cast<uint32_t>(_Exp)) + kExponentBias) &
      0x7FF;
  _SetBits((_Bits() & ~kExponentField) | (field << kFractionBits));
}

void _BinaryDouble::_SetSign(bool _Sign) {
  const uint64_t bits = _Bits() & ~kSignBit;
  _SetBits(_Sign ? bits | kSignBit : bits);
}

_DecNumber _BinaryDouble::_ToDecNumber() const {
  _DecNumber result;
  if (_Nan()) {
    result.bits = DECNAN;
    return result;
  }
  if (_Infinite()) {
    result.bits = static_cast<uint8_t>(DECINF | (_Negative() ? DECNEG : 0));
    return result;
  }

  static const _DecNumber five(5);
  static const _DecNumber two(2);
  WorkingContext context;

  // The significand: the implicit leading 1 of a normal double, then each
  // fraction bit weighing 2^-n, n = 1 for bit 51. The power is exact
  // (5^52 has 37 digits); the sum rounds half up at 45 digits.
  const bool normal = _BiasedExponent() != 0;
  _DecNumber sum(0);
  _DecNumber power(1);
  if (normal) decNumberAdd(&sum, &sum, &power, &context);
  unsigned char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = _Bytes[i];
  for (_BitCursor cursor(bytes); !cursor._Done(); cursor._Right()) {
    decNumberMultiply(&power, &power, &five, &context);
    --power.exponent;
    if (cursor._Test()) decNumberAdd(&sum, &sum, &power, &context);
  }

  const _DecNumber exponent(normal ? int{_Exponent()} : kMinNormalExponent);
  _DecNumber scale;
  decNumberPower(&scale, &two, &exponent, &context);
  decNumberMultiply(&sum, &sum, &scale, &context);
  decNumberReduce(&sum, &sum, &context);
  // -0.0 is not below zero: it gives +0.
  if (_Negative()) sum.bits = static_cast<uint8_t>(sum.bits | DECNEG);
  return sum;
}

void _BinaryDouble::_Assign(const _DecNumber& _Number) {
  if (_Number._IsNan()) {
    _SetBits(kQuietNan);
    return;
  }
  if (_Number._IsInfinite()) {
    _SetBits(_Number._IsNegative() ? kPositiveInfinity | kSignBit
                                   : kPositiveInfinity);
    return;
  }

  static const _DecNumber five(5);
  _DecNumber rest(_Number);
  _DecNumber power(1);
  _SetBits(0);
  int binary_exponent = -1;
  bool started = false;
  WorkingContext context;

  // The integer part, truncated toward zero with an exponent of 0 or
  // above, is carried as a double: its coefficient unit by unit, each step
  // rounded to nearest, and later its power of ten.
  context.round = DEC_ROUND_DOWN;
  _DecNumber integer;
  decNumberToIntegralValue(&integer, &rest, &context);
  context.round = DEC_ROUND_HALF_UP;
  const bool has_integer = !integer._IsZero();
  double coefficient = 0.0;
  if (has_integer) {
    for (int unit = (integer.digits + DECDPUN - 1) / DECDPUN - 1; unit >= 0;
         --unit) {
      coefficient = coefficient * 1000.0 + integer.lsu[unit];
    }
    if (integer._IsNegative()) coefficient *= -1.0;
    decNumberSubtract(&rest, &rest, &integer, &context);
  }

  // The fraction part's sign goes to the double; its magnitude is taken
  // apart by halving `power` and subtracting it wherever it fits. The first
  // bit that fits is the leading 1, implicit in a normal double. Below the
  // smallest normal exponent the leading bit is stored too, and the cursor
  // moves with the exponent, so bits land on the subnormal grid; once the
  // cursor has passed 2^-1074 no later bit can reach the result, which
  // also bounds the search for a tiny fraction such as 1E-999999999.
  _SetSign(rest._IsNegative());
  rest._ClearSign();
  bool subnormal = false;
  _BitCursor cursor(_Bytes);
  do {
    if (rest._IsZero()) break;
    decNumberMultiply(&power, &power, &five, &context);
    --power.exponent;
    if (power <= rest) {
      decNumberSubtract(&rest, &rest, &power, &context);
      if (!started && binary_exponent >= kMinNormalExponent) {
        started = true;
      } else {
        subnormal = subnormal || !started;
        started = true;
        cursor._Set();
        cursor._Right();
      }
    } else if (started) {
      cursor._Right();
    } else if (--binary_exponent < kMinNormalExponent - 1) {
      cursor._Right();
    }
  } while (!cursor._Done());
  if (started && !subnormal) _SetExponent(binary_exponent);

  const double integer_term =
      has_integer ? pow(10.0, integer.exponent) * coefficient : 0.0;
  _SetBits(bit_cast<uint64_t>(static_cast<double>(*this) + integer_term));
}

_DecNumber::_DecNumber(double _Value)
    : _DecNumber(_BinaryDouble(_Value)._ToDecNumber()) {}

double _DecNumber::_ToDouble() const {
  return static_cast<double>(_BinaryDouble(*this));
}

}  // namespace pelvane
}  // namespace std::decimal
