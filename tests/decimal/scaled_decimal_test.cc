#include "pelvane/decimal/scaled_decimal.h"

#include <climits>
#include <stdexcept>
#include <string>

#include "gtest/gtest.h"
#include "pelvane/decimal/scaled_decimal_reference.h"
#include "tests/decimal/decimal_test_support.h"

namespace {

using pelvane_test::Number;
using pelvane_test::SigfpeCounter;
using pelvane_test::Text;
using std::decimal::_DecNumber;
using std::decimal::_SetCoefficient128;
using std::decimal::_ToDECIMAL;
using std::decimal::decimal128;
using std::decimal::make_decimal128;
namespace reference = pelvane::decimal_internal::reference;

struct MakeCase {
  long long high;
  unsigned long long low;
  int exponent;
  bool sign;
  const char* value;  // of the decimal128
  int digits;         // of the working number before encoding
};

// Expected values from python3: the coefficient ((high mod 2^64) << 64 | low)
// with the exponent and sign, in a decimal context of 34 digits, half-up,
// exponents -6143 to 6144, clamped.
const MakeCase kMakeCases[] = {
    {0LL, 0x0ull, 0, false, "0", 1},
    {0LL, 0x0ull, -2, true, "-0.00", 1},
    {0LL, 0x1ull, 0, false, "1", 1},
    {0LL, 0x3e7ull, 0, false, "999", 3},
    {0LL, 0x3e8ull, 0, false, "1000", 4},
    {1LL, 0x0ull, 0, false, "18446744073709551616", 20},
    // 2^128 - 1: the five dropped digits 11455 round down.
    {-1LL, 0xffffffffffffffffull, 0, false,
     "3.402823669209384634633746074317682E+38", 39},
    // A 35th digit of 5 rounds up (half-even would keep ...234).
    {0x260b05ffbe7fcLL, 0xb117a024f1e2df79ull, 0, false,
     "1.234567890123456789012345678901235E+34", 35},
    {0x260b05ffbe7fcLL, 0xb117a024f1e2df79ull, -3, true,
     "-12345678901234567890123456789012.35", 35},
    // Negative high parts count by their bits.
    {-2LL, 0x5ull, 0, false, "3.402823669209384634264811192843491E+38", 39},
    {LLONG_MIN, 0x0ull, -10, true, "-17014118346046923173168730371.58841", 39},
    // The largest coefficient of the managed runtime's decimal.
    {0xffffffffLL, 0xffffffffffffffffull, 0, false,
     "79228162514264337593543950335", 29},
    {0xffffffffLL, 0xffffffffffffffffull, -28, true,
     "-7.9228162514264337593543950335", 29},
    {0LL, 0x1ull, 6144, false, "1.000000000000000000000000000000000E+6144", 1},
    {0LL, 0x1ull, 6145, false, "Infinity", 1},
    {0LL, 0x1ull, -6176, false, "1E-6176", 1},
    {0LL, 0x1ull, -6177, false, "0E-6176", 1},
    {0LL, 0x5ull, -6177, true, "-1E-6176", 1},
    // Exponents at the ends of int give the infinity or zero of the value.
    {0LL, 0x0ull, INT_MAX, false, "0E+6111", 1},
    {0LL, 0x1ull, INT_MAX, false, "Infinity", 1},
    {-1LL, 0xffffffffffffffffull, INT_MAX, true, "-Infinity", 39},
    {-1LL, 0xffffffffffffffffull, INT_MAX - 30, false, "Infinity", 39},
    {0LL, 0x1ull, INT_MIN, false, "0E-6176", 1},
    {-1LL, 0xffffffffffffffffull, INT_MIN, true, "-0E-6176", 39},
    {0LL, 0x0ull, INT_MIN, true, "-0E-6176", 1},
};

TEST(MakeDecimal128Test, MatchesPython) {
  SigfpeCounter sigfpe;
  for (const MakeCase& c : kMakeCases) {
    SCOPED_TRACE(c.value);
    const decimal128 value = make_decimal128(c.high, c.low, c.exponent, c.sign);
    EXPECT_EQ(Text(_DecNumber(value)), c.value);
    const decimal128 expected =
        reference::make_decimal128(c.high, c.low, c.exponent, c.sign);
    EXPECT_EQ(Text(_DecNumber(expected)), c.value);
  }
  EXPECT_EQ(sigfpe.count(), 0);
}

TEST(MakeDecimal128Test, WorkingNumberFromCoefficient) {
  for (const MakeCase& c : kMakeCases) {
    SCOPED_TRACE(c.value);
    const _DecNumber number(c.high, c.low, c.exponent, c.sign);
    EXPECT_EQ(number.digits, c.digits);
    EXPECT_EQ(reference::Coefficient128Number(c.high, c.low, c.exponent, c.sign)
                  .digits,
              c.digits);
    // The exponents at the ends of int are clamped (see below).
    if (c.exponent > INT_MIN && c.exponent < INT_MAX - 30) {
      EXPECT_EQ(number.exponent, c.exponent);
    }
    EXPECT_EQ(number.bits, c.sign ? DECNEG : 0);
    EXPECT_EQ(number.lsu[13], 0);
    EXPECT_EQ(number.lsu[14], 0);
  }
  const _DecNumber thousand(0LL, 1000ull, 0, false);
  EXPECT_EQ(thousand.lsu[0], 0);
  EXPECT_EQ(thousand.lsu[1], 1);
  const _DecNumber all_ones(-1LL, ~0ull, 5, true);
  EXPECT_EQ(Text(all_ones), "-3.40282366920938463463374607431768211455E+43");
}

// decNumber reads outside the coefficient when it compares or rounds a
// number whose adjusted exponent lies beyond +-999999999: the working number
// keeps its exponent within that range, where every result is unchanged.
TEST(MakeDecimal128Test, ExtremeExponentsStayWithinDecNumbersRange) {
  struct Case {
    long long high;
    unsigned long long low;
    int exponent;
    int stored_exponent;
  };
  const Case cases[] = {
      {0LL, 0x1ull, INT_MAX, 999999999},
      {0LL, 0x1ull, 999999999, 999999999},
      {0LL, 0x7bull, INT_MAX, 999999997},
      {-1LL, ~0ull, INT_MAX - 30, 999999961},
      {0LL, 0x7bull, INT_MIN, -1000000001},
      {-1LL, ~0ull, INT_MIN, -1000000037},
      {0LL, 0x0ull, INT_MIN, -999999999},
      {0LL, 0x1ull, -999999999, -999999999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exponent);
    EXPECT_EQ(_DecNumber(c.high, c.low, c.exponent, false).exponent,
              c.stored_exponent);
  }

  // python3: 123E-2147483648 lies strictly between 0 and 1, truncates to 0;
  // 1E+2147483647 saturates.
  const _DecNumber tiny(0LL, 123ull, INT_MIN, false);
  const _DecNumber huge(0LL, 1ull, INT_MAX, true);
  const _DecNumber zero(0);
  const _DecNumber one(1);
  EXPECT_FALSE(tiny == zero);
  EXPECT_FALSE(tiny <= zero);
  EXPECT_TRUE(zero <= tiny);
  EXPECT_TRUE(tiny <= one);
  EXPECT_EQ(tiny._ToLongLong(), 0);
  EXPECT_TRUE(huge <= zero);
  EXPECT_EQ(huge._ToLongLong(), LLONG_MIN);
}

TEST(MakeDecimal128Test, SetCoefficientKeepsTheFlags) {
  _DecNumber number = Number("-7E-3");
  number.lsu[10] = 123;
  _SetCoefficient128(number, 0, 123456);
  EXPECT_EQ(Text(number), "-123456");
  EXPECT_EQ(number.lsu[10], 0);
}

using ToDecimalFunction = void (*)(unsigned long&, unsigned long long&,
                                   unsigned char&, unsigned char&,
                                   const _DecNumber&);

// The fast form and the bit-by-bit reference answer every table below.
struct ToDecimalForm {
  const char* name;
  ToDecimalFunction convert;
};
const ToDecimalForm kToDecimalForms[] = {{"fast", &_ToDECIMAL},
                                         {"reference", &reference::ToDECIMAL}};

// The four outputs of _ToDECIMAL, filled with a mark that shows which of
// them a failing call has written.
struct Parts {
  static constexpr unsigned char kUnwritten = 99;
  unsigned long high = kUnwritten;
  unsigned long long low = kUnwritten;
  unsigned char scale = kUnwritten;
  unsigned char sign = kUnwritten;

  void From(const _DecNumber& value, const ToDecimalForm& form) {
    form.convert(high, low, scale, sign, value);
  }
};

struct PartsCase {
  const char* value;
  unsigned long high;
  unsigned long long low;
  unsigned char scale;
  unsigned char sign;
};

TEST(ToDecimalTest, MatchesPython) {
  // Coefficient, negated exponent and sign from python3's
  // Decimal(value).as_tuple(); a positive exponent multiplied out.
  const PartsCase cases[] = {
      {"-123.45", 0x0ul, 0x3039ull, 2, 0x80},
      {"2.0", 0x0ul, 0x14ull, 1, 0x0},
      {"18446744073709551616", 0x1ul, 0x0ull, 0, 0x0},
      {"79228162514264337593543950335", 0xfffffffful, 0xffffffffffffffffull, 0,
       0x0},
      {"-0", 0x0ul, 0x0ull, 0, 0x80},
      {"0.00", 0x0ul, 0x0ull, 2, 0x0},
      {"-0E-7", 0x0ul, 0x0ull, 7, 0x80},
      {"1E-29", 0x0ul, 0x1ull, 29, 0x0},
      {"1E-255", 0x0ul, 0x1ull, 255, 0x0},
      {"-7.9228162514264337593543950335", 0xfffffffful, 0xffffffffffffffffull,
       28, 0x80},
      {"0E+50", 0x0ul, 0x0ull, 0, 0x0},
      {"123456789012345678901234567E-255", 0x661efdul, 0xf158f2a82c9f4b87ull,
       255, 0x0},
      {"4294967296.0000000000", 0x2ul, 0x540be40000000000ull, 10, 0x0},
  };
  SigfpeCounter sigfpe;
  for (const ToDecimalForm& form : kToDecimalForms) {
    for (const PartsCase& c : cases) {
      SCOPED_TRACE(std::string(form.name) + " " + c.value);
      Parts parts;
      parts.From(Number(c.value), form);
      EXPECT_EQ(parts.high, c.high);
      EXPECT_EQ(parts.low, c.low);
      EXPECT_EQ(parts.scale, c.scale);
      EXPECT_EQ(parts.sign, c.sign);
    }
  }
  EXPECT_EQ(sigfpe.count(), 0);
}

// The road of a managed decimal: parts to decimal128 and back.
TEST(ToDecimalTest, RoundTripsThroughDecimal128) {
  const unsigned long highs[] = {0ul, 1ul, 0x80000000ul, 0xfffffffful};
  const unsigned long long lows[] = {0ull, 1ull, 0x8000000000000000ull,
                                     0x0123456789abcdefull, ~0ull};
  for (unsigned long high : highs) {
    for (unsigned long long low : lows) {
      for (int scale : {0, 1, 17, 28, 255}) {
        for (bool negative : {false, true}) {
          const decimal128 value = make_decimal128(static_cast<long long>(high),
                                                   low, -scale, negative);
          Parts parts;
          parts.From(_DecNumber(value), kToDecimalForms[0]);
          EXPECT_EQ(parts.high, high);
          EXPECT_EQ(parts.low, low);
          EXPECT_EQ(parts.scale, scale);
          EXPECT_EQ(parts.sign, negative ? 0x80 : 0);
        }
      }
    }
  }
}

enum class Failure { kOverflow, kOutOfRange };

struct FailureCase {
  const char* value;
  Failure failure;
  bool low_written;
  unsigned long long low = 0;  // when written
};

// Expects `failure` with its text, and the high part, scale and sign left
// as they were.
void ExpectFailure(Parts& parts, const _DecNumber& value,
                   const ToDecimalForm& form, Failure failure) {
  try {
    parts.From(value, form);
    ADD_FAILURE() << "no exception";
  } catch (const std::overflow_error& error) {
    EXPECT_EQ(failure, Failure::kOverflow);
    EXPECT_STREQ(error.what(), "bitset overflow");
  } catch (const std::out_of_range& error) {
    EXPECT_EQ(failure, Failure::kOutOfRange);
    EXPECT_STREQ(error.what(), "invalid bitset position");
  }
  EXPECT_EQ(parts.high, Parts::kUnwritten);
  EXPECT_EQ(parts.scale, Parts::kUnwritten);
  EXPECT_EQ(parts.sign, Parts::kUnwritten);
}

TEST(ToDecimalTest, RejectsWhatThePartsCannotHold) {
  const FailureCase cases[] = {
      // 97 to 128 bits: the low part is written, then the overflow thrown.
      {"79228162514264337593543950336", Failure::kOverflow, true, 0x0ull},
      {"7922816251426433759354395034E+1", Failure::kOverflow, true, 0x4ull},
      {"-340282366920938463463374607431768211455", Failure::kOverflow, true,
       0xffffffffffffffffull},
      // Nothing is written in every other case.
      {"340282366920938463463374607431768211456", Failure::kOutOfRange, false},
      // Its first products pass 45 digits and are cut toward zero, but the
      // value lies far above 2^128 and still reaches the 129th bit.
      {"999999999999999999999999999999999999999999999", Failure::kOutOfRange,
       false},
      {"Infinity", Failure::kOverflow, false},
      {"-Infinity", Failure::kOverflow, false},
      {"NaN", Failure::kOutOfRange, false},
      {"-NaN5", Failure::kOutOfRange, false},
      {"1E-256", Failure::kOutOfRange, false},
      {"0E-256", Failure::kOutOfRange, false},
  };
  SigfpeCounter sigfpe;
  for (const ToDecimalForm& form : kToDecimalForms) {
    for (const FailureCase& c : cases) {
      SCOPED_TRACE(std::string(form.name) + " " + c.value);
      Parts parts;
      ExpectFailure(parts, Number(c.value), form, c.failure);
      EXPECT_EQ(parts.low, c.low_written ? c.low : Parts::kUnwritten);
    }
  }
  EXPECT_EQ(sigfpe.count(), 0);
}

// A positive exponent is multiplied out, and the product then converts as
// the same coefficient with exponent 0 would: 97 to 128 bits write the low
// part before the overflow, more write nothing.
TEST(ToDecimalTest, PositiveExponentsAsTheCoefficientMultipliedOut) {
  enum class Outcome { kParts, kOverflow, kOutOfRange };
  struct Case {
    const char* value;
    Outcome outcome;
    unsigned long high;
    unsigned long long low;
    unsigned char sign;
  };
  // Generated by data/to_decimal_positive_exponents.py.
  const Case cases[] = {
      {"12E+2", Outcome::kParts, 0x0ul, 0x4b0ull, 0x0},
      {"7E+28", Outcome::kParts, 0xe22ea493ul, 0xb30310a770000000ull, 0x0},
      {"-7922816251426433759354395033E+1", Outcome::kParts, 0xfffffffful,
       0xfffffffffffffffaull, 0x80},
      {"8E+28", Outcome::kOverflow, 0, 0xf128130880000000ull, 0},
      {"1E+29", Outcome::kOverflow, 0, 0x6d7217caa0000000ull, 0},
      {"-1E+29", Outcome::kOverflow, 0, 0x6d7217caa0000000ull, 0},
      {"7922816251426433759354395034E+1", Outcome::kOverflow, 0, 0x4ull, 0},
      {"123456789012345678901234567890123E+5", Outcome::kOverflow, 0,
       0xc4499050de3840e0ull, 0},
      {"-9999999999999999999999999999999999E+4", Outcome::kOverflow, 0,
       0x98a223fffffd8f0ull, 0},
      {"3E+38", Outcome::kOverflow, 0, 0x1c9e66c000000000ull, 0},
      {"1E+38", Outcome::kOverflow, 0, 0x98a224000000000ull, 0},
      {"34028236692093846346337460743176821145E+1", Outcome::kOverflow, 0,
       0xfffffffffffffffaull, 0},
      {"34028236692093846346337460743176821146E+1", Outcome::kOutOfRange, 0, 0,
       0},
      {"3402823669209384634633746074317682115E+2", Outcome::kOutOfRange, 0, 0,
       0},
      {"9999999999999999999999999999999999E+5", Outcome::kOutOfRange, 0, 0, 0},
      {"4E+38", Outcome::kOutOfRange, 0, 0, 0},
      {"1E+39", Outcome::kOutOfRange, 0, 0, 0},
      {"-1E+44", Outcome::kOutOfRange, 0, 0, 0},
      {"1E+999999999", Outcome::kOutOfRange, 0, 0, 0},
      {"-1E+999999999", Outcome::kOutOfRange, 0, 0, 0},
      {"0E+999999999", Outcome::kParts, 0x0ul, 0x0ull, 0x0},
  };
  SigfpeCounter sigfpe;
  for (const ToDecimalForm& form : kToDecimalForms) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(form.name) + " " + c.value);
      Parts parts;
      if (c.outcome == Outcome::kParts) {
        parts.From(Number(c.value), form);
        EXPECT_EQ(parts.high, c.high);
        EXPECT_EQ(parts.low, c.low);
        EXPECT_EQ(parts.scale, 0);
        EXPECT_EQ(parts.sign, c.sign);
        continue;
      }
      const bool overflow = c.outcome == Outcome::kOverflow;
      ExpectFailure(parts, Number(c.value), form,
                    overflow ? Failure::kOverflow : Failure::kOutOfRange);
      EXPECT_EQ(parts.low, overflow ? c.low : Parts::kUnwritten);
    }
  }
  EXPECT_EQ(sigfpe.count(), 0);
}

// A signalling NaN makes the first halving an invalid operation, which the
// working context traps; when the handler returns, it runs on as a quiet NaN.
TEST(ToDecimalTest, SignallingNanRaisesSigfpe) {
  for (const ToDecimalForm& form : kToDecimalForms) {
    SCOPED_TRACE(form.name);
    SigfpeCounter sigfpe;
    Parts parts;
    ExpectFailure(parts, Number("-sNaN7"), form, Failure::kOutOfRange);
    EXPECT_EQ(parts.low, Parts::kUnwritten);
    EXPECT_EQ(sigfpe.count(), 1);
  }
}

}  // namespace
