#include "pelvane/decimal/scaled_decimal_reference.h"

#include <climits>
#include <cstring>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "pelvane/decimal/scaled_decimal.h"
#include "tests/decimal/decimal_test_support.h"

// The fast scaled-decimal conversions against the bit-by-bit reference, on
// large random samples mixed with boundary values: every outcome must be
// the same, down to the outputs written before an exception and the SIGFPE
// raised.

namespace {

using pelvane_test::SigfpeCounter;
using pelvane_test::Text;
using std::decimal::_DecNumber;
using std::decimal::decimal128;
namespace reference = pelvane::decimal_internal::reference;

__extension__ typedef unsigned __int128 Uint128;

Uint128 Pow10(int n) {
  Uint128 value = 1;
  while (n-- > 0) value *= 10;
  return value;
}

std::string Decimal(Uint128 value) {
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('0' + value % 10));
    value /= 10;
  } while (value != 0);
  return text;
}

// Coefficients that sit on the edges of the arithmetic: around every power
// of two and every power of ten below 2^128.
std::vector<Uint128> BoundaryCoefficients() {
  std::vector<Uint128> values = {0, ~Uint128{0}, ~Uint128{0} - 1};
  for (int bit = 0; bit < 128; ++bit) {
    const Uint128 power = Uint128{1} << bit;
    values.insert(values.end(), {power - 1, power, power + 1});
  }
  for (int n = 0; n <= 38; ++n) {
    const Uint128 power = Pow10(n);
    values.insert(values.end(), {power - 1, power, power + 1});
  }
  return values;
}

class Sampler {
 public:
  explicit Sampler(unsigned seed)
      : rng_(seed), boundaries_(BoundaryCoefficients()) {}

  unsigned long long Bits() { return rng_(); }
  bool Coin() { return (rng_() & 1) != 0; }
  int Below(int n) {
    return static_cast<int>(rng_() % static_cast<unsigned>(n));
  }
  int Between(int low, int high) {
    return low + static_cast<int>(rng_() %
                                  (static_cast<unsigned long long>(high) -
                                   static_cast<unsigned long long>(low) + 1));
  }

  // Bit lengths uniform from 0 to 128, a boundary, or a boundary nudged.
  Uint128 Coefficient() {
    const int kind = Below(8);
    if (kind == 0)
      return boundaries_[Below(static_cast<int>(boundaries_.size()))];
    if (kind == 1) {
      const Uint128 base =
          boundaries_[Below(static_cast<int>(boundaries_.size()))];
      return base + static_cast<Uint128>(Between(-1000, 1000));
    }
    const int length = Below(129);
    if (length == 0) return 0;
    Uint128 value = (Uint128{Bits()} << 64) | Bits();
    value >>= 128 - length;
    return value | (Uint128{1} << (length - 1));
  }

 private:
  std::mt19937_64 rng_;
  std::vector<Uint128> boundaries_;
};

// ---------------------------------------------------------------------------
// make_decimal128 and the working number from a 128-bit coefficient

// Exponents within the format, at its edges (subnormals, the clamped top),
// in decNumber's range and at the ends of int, where the working number
// clamps them.
int MakeExponent(Sampler& s, int digits) {
  switch (s.Below(8)) {
    case 0:
      return s.Between(-255, 0);
    case 1:
      return s.Between(-6200, 6200);
    case 2: {
      const int edges[] = {-6176 - 39, -6176,     -6143, 6111 - 39,
                           6111,       6144 - 39, 6144};
      return edges[s.Below(7)] + s.Between(-3, 3);
    }
    case 3:
      return DEC_MAX_EMAX - (digits - 1) + s.Between(-3, 3);
    case 4:
      return DEC_MIN_EMIN - (digits - 1) + s.Between(-3, 3);
    case 5:
      return s.Coin() ? INT_MAX - s.Below(50) : INT_MIN + s.Below(50);
    case 6:
      return static_cast<int>(static_cast<unsigned>(s.Bits()));
    default:
      return s.Between(-40, 40);
  }
}

bool SameNumber(const _DecNumber& a, const _DecNumber& b) {
  return a.digits == b.digits && a.exponent == b.exponent && a.bits == b.bits &&
         std::memcmp(a.lsu, b.lsu, sizeof(a.lsu)) == 0;
}

TEST(ScaledDecimalReferenceTest, MakeDecimal128MatchesOnRandomCoefficients) {
  Sampler s(15);
  SigfpeCounter sigfpe;
  for (int i = 0; i < 40000; ++i) {
    const Uint128 coefficient = s.Coefficient();
    const auto high = static_cast<long long>(
        static_cast<unsigned long long>(coefficient >> 64));
    const auto low = static_cast<unsigned long long>(coefficient);
    const int exponent =
        MakeExponent(s, static_cast<int>(Decimal(coefficient).size()));
    const bool sign = s.Coin();
    const std::string what = Decimal(coefficient) + "E" +
                             std::to_string(exponent) +
                             (sign ? " negative" : "");

    const _DecNumber number(high, low, exponent, sign);
    const _DecNumber expected_number =
        reference::Coefficient128Number(high, low, exponent, sign);
    ASSERT_TRUE(SameNumber(number, expected_number))
        << what << ": " << Text(number) << " vs " << Text(expected_number);

    // The reference's make_decimal128 encodes the reference's working
    // number, as here (its long divisions are slow to run twice).
    const decimal128 value =
        std::decimal::make_decimal128(high, low, exponent, sign);
    const decimal128 expected(expected_number);
    ASSERT_EQ(pelvane_test::Hex(value), pelvane_test::Hex(expected)) << what;
  }
  EXPECT_EQ(sigfpe.count(), 0);
}

// The flags are kept, every unit and the digit count replaced, whatever the
// number held before.
TEST(ScaledDecimalReferenceTest, SetCoefficientMatchesOverAnyPreviousContent) {
  Sampler s(16);
  for (int i = 0; i < 20000; ++i) {
    _DecNumber before;
    before.digits = s.Between(1, 45);
    before.exponent = static_cast<int>(static_cast<unsigned>(s.Bits()));
    before.bits = static_cast<uint8_t>(s.Bits());
    for (decNumberUnit& unit : before.lsu)
      unit = static_cast<decNumberUnit>(s.Bits());
    const Uint128 coefficient = s.Coefficient();
    const auto high = static_cast<long long>(
        static_cast<unsigned long long>(coefficient >> 64));
    const auto low = static_cast<unsigned long long>(coefficient);

    _DecNumber fast = before;
    _DecNumber slow = before;
    std::decimal::_SetCoefficient128(fast, high, low);
    reference::SetCoefficient128(slow, high, low);
    ASSERT_TRUE(SameNumber(fast, slow)) << Decimal(coefficient);
  }
}

// ---------------------------------------------------------------------------
// _ToDECIMAL

// Everything one call does that a caller can see.
struct Outcome {
  enum Kind { kReturned, kOverflow, kOutOfRange, kOther };
  Kind kind = kReturned;
  std::string what;
  unsigned long high;
  unsigned long long low;
  unsigned char scale;
  unsigned char sign;
  int sigfpe;

  bool operator==(const Outcome& o) const {
    return kind == o.kind && what == o.what && high == o.high && low == o.low &&
           scale == o.scale && sign == o.sign && sigfpe == o.sigfpe;
  }
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << "{kind " << o.kind << " \"" << o.what << "\" high " << o.high
             << " low " << o.low << " scale " << int{o.scale} << " sign "
             << int{o.sign} << " sigfpe " << o.sigfpe << "}";
}

// Runs one form on outputs that start as `marks`.
template <class Function>
Outcome Convert(Function convert, const _DecNumber& value, const Outcome& marks,
                const SigfpeCounter& sigfpe) {
  Outcome o = marks;
  const int signals_before = sigfpe.count();
  try {
    convert(o.high, o.low, o.scale, o.sign, value);
  } catch (const std::overflow_error& error) {
    o.kind = Outcome::kOverflow;
    o.what = error.what();
  } catch (const std::out_of_range& error) {
    o.kind = Outcome::kOutOfRange;
    o.what = error.what();
  } catch (const std::exception& error) {
    o.kind = Outcome::kOther;
    o.what = error.what();
  }
  o.sigfpe = sigfpe.count() - signals_before;
  return o;
}

// Fills the units of `number` with the decimal digits of `text` (no
// leading zeros) and sets `digits`; the units above keep what they hold.
void SetDigits(_DecNumber& number, const std::string& text) {
  number.digits = static_cast<int>(text.size());
  const int used = (number.digits + 2) / 3;
  for (int unit = 0; unit < used; ++unit) {
    const int end = number.digits - 3 * unit;
    const int begin = end >= 3 ? end - 3 : 0;
    number.lsu[unit] =
        static_cast<decNumberUnit>(std::stoi(text.substr(begin, end - begin)));
  }
}

std::string RandomDigits(Sampler& s, int length) {
  std::string text(1, static_cast<char>('1' + s.Below(9)));
  while (static_cast<int>(text.size()) < length)
    text += static_cast<char>('0' + s.Below(10));
  return text;
}

// Exponents of every class: scales 0 to 255 and just beyond, small positive
// ones that multiply out to around 96 and 128 bits, and the extremes of
// decNumber's range and of int.
int ToDecimalExponent(Sampler& s, int digits) {
  switch (s.Below(8)) {
    case 0:
    case 1:
      return s.Between(-260, 0);
    case 2:
      return s.Between(1, 46);
    case 3: {
      const int edges[] = {-256, -255,        -254,        -1,         0,
                           1,    29 - digits, 38 - digits, 39 - digits};
      return edges[s.Below(9)];
    }
    case 4:
      return s.Coin() ? DEC_MAX_EMAX - (digits - 1)
                      : DEC_MIN_EMIN - (digits - 1);
    case 5:
      return s.Coin() ? INT_MAX : INT_MIN;
    case 6:
      return static_cast<int>(static_cast<unsigned>(s.Bits()));
    default:
      return s.Between(-30, 10);
  }
}

// A working number as decNumber leaves them: finite ones up to 45 digits,
// infinities and NaNs with payloads, either sign, and whatever in the units
// above the coefficient.
_DecNumber RandomValue(Sampler& s) {
  _DecNumber value;
  for (decNumberUnit& unit : value.lsu)
    unit = static_cast<decNumberUnit>(s.Bits());
  const int kind = s.Below(20);
  if (kind == 0) {
    SetDigits(value, "0");
    value.bits = DECINF;
  } else if (kind == 1) {
    SetDigits(value, s.Coin() ? "0" : RandomDigits(s, s.Between(1, 33)));
    value.bits = s.Coin() ? DECNAN : DECSNAN;
  } else if (kind <= 3) {
    SetDigits(value, RandomDigits(s, s.Between(39, 45)));
  } else {
    SetDigits(value, Decimal(s.Coefficient()));
  }
  if (s.Coin()) value.bits |= DECNEG;
  value.exponent =
      (value.bits & DECSPECIAL) != 0 ? 0 : ToDecimalExponent(s, value.digits);
  return value;
}

Outcome RandomMarks(Sampler& s) {
  Outcome marks;
  marks.high = static_cast<unsigned long>(s.Bits());
  marks.low = s.Bits();
  marks.scale = static_cast<unsigned char>(s.Bits());
  marks.sign = static_cast<unsigned char>(s.Bits());
  return marks;
}

TEST(ScaledDecimalReferenceTest, ToDecimalMatchesOnRandomValues) {
  Sampler s(17);
  SigfpeCounter sigfpe;
  int kinds[4] = {};
  for (int i = 0; i < 200000; ++i) {
    const _DecNumber value = RandomValue(s);
    const Outcome marks = RandomMarks(s);
    const Outcome fast =
        Convert(std::decimal::_ToDECIMAL, value, marks, sigfpe);
    const Outcome slow = Convert(reference::ToDECIMAL, value, marks, sigfpe);
    ASSERT_EQ(fast, slow) << Text(value);
    ++kinds[fast.kind];
  }
  // The sample reaches every outcome often.
  EXPECT_GT(kinds[Outcome::kReturned], 40000);
  EXPECT_GT(kinds[Outcome::kOverflow], 20000);
  EXPECT_GT(kinds[Outcome::kOutOfRange], 60000);
  EXPECT_EQ(kinds[Outcome::kOther], 0);
}

// Every coefficient from the boundary list, and the decimal edges beyond
// 2^128, with the exponents that matter most: none, the largest scale, and
// positive ones that carry it across 96 and 128 bits.
TEST(ScaledDecimalReferenceTest, ToDecimalMatchesOnBoundaries) {
  std::vector<std::string> coefficients = {
      "340282366920938463463374607431768211456",  // 2^128
      "340282366920938463463374607431768211457",
      "340999999999999999999999999999999999999",
      "341000000000000000000000000000000000000",
      "999999999999999999999999999999999999999",
      "1000000000000000000000000000000000000000",
      "100000000000000000000000000000000000000000000",
      "999999999999999999999999999999999999999999999",
  };
  for (const Uint128 coefficient : BoundaryCoefficients()) {
    coefficients.push_back(Decimal(coefficient));
  }
  SigfpeCounter sigfpe;
  Sampler s(18);
  for (const std::string& coefficient : coefficients) {
    for (const int exponent :
         {0, -1, -28, -29, -255, -256, 1, 2, 9, 10, 19, 38, 39}) {
      for (const bool negative : {false, true}) {
        _DecNumber value;
        SetDigits(value, coefficient);
        value.exponent = exponent;
        value.bits = negative ? DECNEG : 0;
        const Outcome marks = RandomMarks(s);
        ASSERT_EQ(Convert(std::decimal::_ToDECIMAL, value, marks, sigfpe),
                  Convert(reference::ToDECIMAL, value, marks, sigfpe))
            << Text(value);
      }
    }
  }
}

}  // namespace
