#include "pelvane/decimal/scaled_decimal.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>

#include "pelvane/decimal/coefficient_units.h"
#include "pelvane/decimal/dpd_codec.h"

namespace std::decimal {
inline namespace pelvane {
namespace {

using ::pelvane::decimal_internal::kUnitCount;

// The coefficients of both conversions are computed on as 128-bit binary
// integers: a handful of multiplications and divisions by powers of ten in
// place of one step per bit. scaled_decimal_reference.h keeps the bit-by-bit
// forms whose results these match.
__extension__ typedef unsigned __int128 Uint128;

// The largest scale the 8-bit scale byte holds.
constexpr int kMaxScale = 255;

constexpr unsigned long long kTenTo9 = 1000000000ull;
constexpr unsigned long long kTenTo18 = kTenTo9 * kTenTo9;

// 10^0 to 10^38, every power of ten below 2^128.
constexpr int kPowerCount = 39;
constexpr std::array<Uint128, kPowerCount> kPowersOfTen = [] {
  std::array<Uint128, kPowerCount> powers{};
  powers[0] = 1;
  for (int n = 1; n < kPowerCount; ++n) powers[n] = powers[n - 1] * 10;
  return powers;
}();

// 2^128 = 340282366920938463463374607431768211456: a coefficient whose
// digits above the 36th count more than this does not fit 128 bits.
constexpr unsigned kMaxTopChunk = 340;

[[noreturn]] void ThrowOverflow() { throw overflow_error("bitset overflow"); }
[[noreturn]] void ThrowOutOfRange() {
  throw out_of_range("invalid bitset position");
}

// The working context of the bit-by-bit form: 45 digits, cutting toward
// zero, the errors trapped.
struct HalvingContext : _ContextDefault {
  HalvingContext() {
    digits = 45;
    round = DEC_ROUND_DOWN;
  }
};

// Number of decimal digits of `value`, 1 for 0. The bit length gives it to
// within one (1233 / 4096 is just below log10(2)); the table settles it.
int DecimalDigits(Uint128 value) {
  // Setting the lowest bit changes no digit count (10^k - 1 is odd) and
  // gives 0 its one digit.
  value |= 1;
  const auto high = static_cast<unsigned long long>(value >> 64);
  const auto low = static_cast<unsigned long long>(value);
  const int bit_length =
      high != 0 ? 128 - __builtin_clzll(high) : 64 - __builtin_clzll(low);
  const int estimate = (bit_length * 1233) >> 12;
  return estimate + (value >= kPowersOfTen[estimate] ? 1 : 0);
}

// Writes the three base-1000 units of `group` (below 10^9), least
// significant first, from `units[0]`.
void WriteGroup(decNumberUnit* units, unsigned group) {
  units[0] = static_cast<decNumberUnit>(group % 1000);
  units[1] = static_cast<decNumberUnit>(group / 1000 % 1000);
  units[2] = static_cast<decNumberUnit>(group / 1000000);
}

// The value of the six units from `units[0]` (least significant first).
unsigned long long ReadUnits(const decNumberUnit* units) {
  const unsigned long long low =
      (units[2] * 1000ull + units[1]) * 1000 + units[0];
  const unsigned long long high =
      (units[5] * 1000ull + units[4]) * 1000 + units[3];
  return high * kTenTo9 + low;
}

// The coefficient of a finite `value`, read from the units its `digits`
// cover (whatever lies above them is not the number's); false when it does
// not fit 128 bits.
bool Coefficient(const _DecNumber& value, Uint128& coefficient) {
  decNumberUnit units[kUnitCount] = {};
  const int count =
      std::min((value.digits + DECDPUN - 1) / DECDPUN, kUnitCount);
  for (int unit = 0; unit < count; ++unit) units[unit] = value.lsu[unit];
  const unsigned top = (units[14] * 1000u + units[13]) * 1000u + units[12];
  if (top > kMaxTopChunk) return false;
  const Uint128 rest =
      Uint128{ReadUnits(units + 6)} * kTenTo18 + ReadUnits(units);
  return !__builtin_add_overflow(top * kPowersOfTen[36], rest, &coefficient);
}

}  // namespace

void _SetCoefficient128(_DecNumber& _Number, long long _High,
                        unsigned long long _Low) {
  _Number.exponent = 0;
  const auto high = static_cast<unsigned long long>(_High);
  const Uint128 coefficient = (Uint128{high} << 64) | _Low;
  const int digits = DecimalDigits(coefficient);
  // The coefficient in groups of nine digits (three units), least
  // significant first. Below 2^64 every division is by a 64-bit constant,
  // which the compiler turns into a multiplication; above, two divisions by
  // 10^18 bring it there.
  unsigned groups[5] = {};
  unsigned long long rest = _Low;
  if (high != 0) {
    const Uint128 upper = coefficient / kTenTo18;
    const auto lower =
        static_cast<unsigned long long>(coefficient - upper * kTenTo18);
    groups[0] = static_cast<unsigned>(lower % kTenTo9);
    groups[1] = static_cast<unsigned>(lower / kTenTo9);
    // 2^128 / 10^36 is below 341: the top group is a single unit.
    const auto top = static_cast<unsigned long long>(upper / kTenTo18);
    groups[4] = static_cast<unsigned>(top);
    rest = static_cast<unsigned long long>(upper - Uint128{top} * kTenTo18);
    groups[2] = static_cast<unsigned>(rest % kTenTo9);
    groups[3] = static_cast<unsigned>(rest / kTenTo9);
  } else {
    groups[0] = static_cast<unsigned>(rest % kTenTo9);
    rest /= kTenTo9;
    groups[1] = static_cast<unsigned>(rest % kTenTo9);
    groups[2] = static_cast<unsigned>(rest / kTenTo9);
  }
  std::fill(std::begin(_Number.lsu), std::end(_Number.lsu), 0);
  const int group_count = (digits + 8) / 9;
  for (int group = 0; group < group_count; ++group) {
    WriteGroup(_Number.lsu + 3 * group, groups[group]);
  }
  _Number.digits = digits;
}

_DecNumber::_DecNumber(long long _High, unsigned long long _Low, int _Exponent,
                       bool _Sign)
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
  // What the converting constructor of decimal128 does, called straight:
  // the two calls between would cost a fifth of the whole.
  const _DecNumber number(_High, _Low, _Exponent, _Sign);
  decimal128 value;
  _Context128 context;
  ::pelvane::decimal_internal::DpdFromNumber128(value._Bytes, &number,
                                                &context);
  return value;
}

void _ToDECIMAL(unsigned long& _High, unsigned long long& _Low,
                unsigned char& _Scale, unsigned char& _Sign,
                const _DecNumber& _Value) {
  // Halving an infinity gives the infinity again: it has no coefficient.
  if (_Value._IsInfinite()) ThrowOverflow();
  if (_Value._IsNan()) {
    // A NaN equals nothing, so every halving would set a bit up to the
    // 129th. On a signalling NaN the first halving is an invalid operation,
    // which the working context traps.
    if (_Value._IsSNan()) {
      HalvingContext context;
      decContextSetStatus(&context, DEC_Invalid_operation);
    }
    ThrowOutOfRange();
  }
  if (_Value.exponent < -kMaxScale) ThrowOutOfRange();

  // The coefficient is taken as it stands (2.0 held as 20E-1 gives 20 with
  // scale 1); a positive exponent is multiplied out into it.
  Uint128 coefficient;
  if (!Coefficient(_Value, coefficient)) ThrowOutOfRange();
  if (_Value.exponent > 0 && coefficient != 0) {
    if (_Value.exponent >= kPowerCount ||
        __builtin_mul_overflow(coefficient, kPowersOfTen[_Value.exponent],
                               &coefficient)) {
      ThrowOutOfRange();
    }
  }

  _Low = static_cast<unsigned long long>(coefficient);
  if ((coefficient >> 96) != 0) ThrowOverflow();
  _High = static_cast<unsigned long>(coefficient >> 64);
  _Scale =
      static_cast<unsigned char>(_Value.exponent < 0 ? -_Value.exponent : 0);
  _Sign = _Value._IsNegative() ? DECNEG : 0;
}

}  // namespace pelvane
}  // namespace std::decimal
