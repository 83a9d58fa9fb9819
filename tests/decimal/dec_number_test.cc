/*
 * Checks _DecNumber, the working decimal number, directly: its default and integer-constructed
 * values down to the coefficient units, the sign and class predicates, clearing the sign, copying,
 * numeric == and <=, and _ToLongLong's truncation and saturation. Values are built from text with
 * Number and read back with Text from the shared test support. SigfpeCounter checks that
 * comparisons and conversions of NaNs and out-of-range values raise no SIGFPE.
 */
#include "pelvane/decimal/dec_number.h"

#include <climits>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/decimal/decimal_test_support.h"

namespace {

using pelvane_test::Number;
using pelvane_test::SigfpeCounter;
using pelvane_test::Text;
using std::decimal::_DecNumber;

// The coefficient units that `digits` does not cover must be zero.
void ExpectCleanUnits(const _DecNumber& number) {
  // Each unit holds three digits, so (digits + 2) / 3 units are in use; for a 10-digit number that
  // is 4, and units 4 to 14 are checked.
  for (int unit = (number.digits + 2) / 3; unit < 15; ++unit) {
    EXPECT_EQ(number.lsu[unit], 0) << "unit " << unit;
  }
}

TEST(DecNumberTest, DefaultIsPositiveZero) {
  const _DecNumber zero;
  // A default number has one digit, a zero coefficient, exponent 0 and no flags, so it reads as 0
  // and not -0.
  EXPECT_EQ(zero.digits, 1);
  EXPECT_EQ(zero.exponent, 0);
  EXPECT_EQ(zero.bits, 0);
  for (int unit = 0; unit < 15; ++unit) EXPECT_EQ(zero.lsu[unit], 0);
  EXPECT_TRUE(zero._IsZero());
  EXPECT_FALSE(zero._IsNegative());
}

struct IntegerCase {
  _DecNumber number;
  const char* text;
  int digits;
};

TEST(DecNumberTest, IntegerConstructorsAreExact) {
  // Each case pairs a constructed number with its exact text and digit count. The edges of int,
  // long long and unsigned long long check that no value is rounded, and the 15- to 19-digit
  // values cross several three-digit unit boundaries.
  const IntegerCase cases[] = {
      {_DecNumber(0), "0", 1},
      {_DecNumber(INT_MIN), "-2147483648", 10},
      {_DecNumber(INT_MAX), "2147483647", 10},
      {_DecNumber(-1000), "-1000", 4},
      {_DecNumber(LLONG_MIN), "-9223372036854775808", 19},
      {_DecNumber(LLONG_MAX), "9223372036854775807", 19},
      {_DecNumber(0LL), "0", 1},
      {_DecNumber(ULLONG_MAX), "18446744073709551615", 20},
      {_DecNumber(0ULL), "0", 1},
      {_DecNumber(999999999999999999LL), "999999999999999999", 18},
      {_DecNumber(1000000000000000000LL), "1000000000000000000", 19},
      {_DecNumber(9999999999999999ULL), "9999999999999999", 16},
      {_DecNumber(999999999999999ULL), "999999999999999", 15},
  };
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Text(c.number), c.text);
    EXPECT_EQ(c.number.digits, c.digits);
    EXPECT_EQ(c.number.exponent, 0);
    // Only the sign flag may be set: negatives carry exactly DECNEG and all others carry no bits.
    EXPECT_EQ(c.number.bits, c.text[0] == '-' ? DECNEG : 0);
    ExpectCleanUnits(c.number);
  }
}

TEST(DecNumberTest, MostNegativeIntUnits) {
  const _DecNumber number(INT_MIN);
  EXPECT_EQ(number.bits, DECNEG);
  EXPECT_EQ(number.digits, 10);
  const std::vector<int> units(number.lsu, number.lsu + 15);
  // Units run least significant first, three digits each, so 2147483648 splits as 648, 483, 147
  // and 2. The sign sits in bits, not in the units.
  EXPECT_EQ(units, (std::vector<int>{648, 483, 147, 2, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0, 0, 0}));
}

struct ClassCase {
  const char* text;
  bool nan, qnan, snan, infinite, negative, zero, negative_or_zero;
};

TEST(DecNumberTest, Classification) {
  // The table expects a NaN's sign to count for _IsNegative and _IsNegativeOrZero, as -NaN7 and
  // -sNaN show. Every zero, of either sign or any exponent, must be both zero and
  // negative-or-zero.
  const ClassCase cases[] = {
      // text          nan    qnan   snan   inf    neg    zero   neg|zero
      {"0", false, false, false, false, false, true, true},
      {"-0", false, false, false, false, true, true, true},
      {"0E+7", false, false, false, false, false, true, true},
      {"-0.000", false, false, false, false, true, true, true},
      {"1000", false, false, false, false, false, false, false},
      {"-1E-30", false, false, false, false, true, false, true},
      {"Infinity", false, false, false, true, false, false, false},
      {"-Infinity", false, false, false, true, true, false, true},
      {"NaN", true, true, false, false, false, false, false},
      {"-NaN7", true, true, false, false, true, false, true},
      {"sNaN", true, false, true, false, false, false, false},
      {"-sNaN", true, false, true, false, true, false, true},
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.text);
    const _DecNumber number = Number(c.text);
    EXPECT_EQ(number._IsNan(), c.nan);
    EXPECT_EQ(number._IsQNan(), c.qnan);
    EXPECT_EQ(number._IsSNan(), c.snan);
    EXPECT_EQ(number._IsInfinite(), c.infinite);
    EXPECT_EQ(number._IsNegative(), c.negative);
    EXPECT_EQ(number._IsZero(), c.zero);
    EXPECT_EQ(number._IsNegativeOrZero(), c.negative_or_zero);
  }
}

TEST(DecNumberTest, ClearSign) {
  for (const char* text : {"-12.5", "-Infinity", "-NaN", "-0", "3"}) {
    _DecNumber number = Number(text);
    number._ClearSign();
    // The expected value drops a leading minus before parsing, so -0 must become 0 and the
    // unsigned 3 must be left as it is.
    EXPECT_EQ(Text(number), Text(Number(text[0] == '-' ? text + 1 : text)));
  }
}

TEST(DecNumberTest, CopiesAllUnits) {
  _DecNumber source = Number("12");
  source.lsu[14] = 777;  // left above the coefficient by some operation
  // Copy construction and assignment must carry all 15 units, including unit 14 above a 2-digit
  // coefficient.
  const _DecNumber copy(source);
  _DecNumber assigned;
  assigned = source;
  for (const _DecNumber* number : {&copy, static_cast<const _DecNumber*>(&assigned)}) {
    EXPECT_EQ(number->digits, 2);
    EXPECT_EQ(number->lsu[0], 12);
    EXPECT_EQ(number->lsu[14], 777);
  }
}

struct CompareCase {
  const char* left;
  const char* right;
  bool equal;
  bool less_equal;
};

TEST(DecNumberTest, ComparisonsAreNumeric) {
  // Expected values from python3's decimal module.
  const CompareCase cases[] = {
      {"1", "1.0", true, true},
      {"1", "10E-1", true, true},
      {"0", "-0", true, true},
      {"-0", "0E+5", true, true},
      {"1", "2", false, true},
      {"2", "1", false, false},
      {"-1", "1", false, true},
      {"1", "-1", false, false},
      {"-2", "-1", false, true},
      {"Infinity", "Infinity", true, true},
      {"-Infinity", "1E-999999999", false, true},
      {"1E+999999999", "Infinity", false, true},
      {"123456789012345678901234567890123456789012345",
       "123456789012345678901234567890123456789012346", false, true},
      {"123456789012345678901234567890123456789012346E-1",
       "12345678901234567890123456789012345678901234.5", false, false},
      {"0.000000001", "0", false, false},
  };
  for (const CompareCase& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " vs " + c.right);
    // Equality ignores the exponent and the sign of zero, so 1 equals 1.0 and 0 equals -0. The
    // 45-digit pairs differ only in their last digit, so the comparison may lose no precision.
    EXPECT_EQ(Number(c.left) == Number(c.right), c.equal);
    EXPECT_EQ(Number(c.left) <= Number(c.right), c.less_equal);
  }
}

TEST(DecNumberTest, NanComparesFalseWithoutSignal) {
  SigfpeCounter sigfpe;
  const _DecNumber one(1);
  for (const char* text : {"NaN", "-NaN3", "sNaN", "-sNaN"}) {
    SCOPED_TRACE(text);
    const _DecNumber nan = Number(text);
    // Every comparison involving a NaN, quiet or signalling, is false, even of a NaN with itself,
    // and no SIGFPE may be raised.
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan <= nan);
    EXPECT_FALSE(nan == one);
    EXPECT_FALSE(one == nan);
    EXPECT_FALSE(nan <= one);
    EXPECT_FALSE(one <= nan);
  }
  EXPECT_EQ(sigfpe.count(), 0);
}

struct LongLongCase {
  const char* text;
  long long expected;
};

TEST(DecNumberTest, ToLongLongTruncatesAndSaturates) {
  // Expected values from python3: int(Decimal(text)), saturated by sign.
  const LongLongCase cases[] = {
      {"2.9", 2LL},
      {"-2.9", -2LL},
      {"-0.5", 0LL},
      {"123E+2", 12300LL},
      {"9223372036854775807", 9223372036854775807LL},
      {"9223372036854775808", 9223372036854775807LL},
      {"-9223372036854775808", LLONG_MIN},
      {"-9223372036854775809", LLONG_MIN},
      {"1E+19", 9223372036854775807LL},
      {"-1E+19", LLONG_MIN},
      {"1234567890123456789012345", 9223372036854775807LL},
      {"-1234567890123456789012345", LLONG_MIN},
      {"0E+25", 0LL},
      {"-0E+25", 0LL},
      {"9223372036854775807.999", 9223372036854775807LL},
      {"-9223372036854775808.999", LLONG_MIN},
      {"922337203685477580.7E+1", 9223372036854775807LL},
      {"92233720368547758.08E+2", 9223372036854775807LL},
      {"1E+18", 1000000000000000000LL},
      {"999999999999999999999999999999999999999999999E-26",
       9223372036854775807LL},
      {"-999999999999999999999999999999999999999999999E-27",
       -999999999999999999LL},
      {"123456789012345678901234567890123456789012345E-44", 1LL},
      {"5E-45", 0LL},
      {"-0.00", 0LL},
      {"1E-999999999", 0LL},
      {"Infinity", LLONG_MAX},
      {"-Infinity", LLONG_MIN},
      {"NaN", LLONG_MIN},
      {"-NaN", LLONG_MIN},
      {"sNaN", LLONG_MIN},
      {"-sNaN12", LLONG_MIN},
  };
  SigfpeCounter sigfpe;
  for (const LongLongCase& c : cases) {
    // The table expects truncation toward zero, clamping to LLONG_MAX or LLONG_MIN by sign when
    // out of range, and LLONG_MIN for every NaN. For example, the 45 nines times E-27 keep 18
    // integer digits and give -999999999999999999.
    EXPECT_EQ(Number(c.text)._ToLongLong(), c.expected) << c.text;
  }
  EXPECT_EQ(sigfpe.count(), 0);
}

TEST(DecNumberTest, ToLongLongRoundTripsIntegers) {
  for (long long value : {0LL, 1LL, -1LL, 999LL, -1000LL, LLONG_MAX, LLONG_MIN,
                          LLONG_MIN + 1, 1234567890123456789LL}) {
    // Every long long, the extremes included, must come back unchanged through construction and
    // _ToLongLong.
    EXPECT_EQ(_DecNumber(value)._ToLongLong(), value);
  }
}

}  // namespace
