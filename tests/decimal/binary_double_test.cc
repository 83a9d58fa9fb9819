/*
 * Tests the conversions between binary doubles and _DecNumber. _BitCursor walks single bits of a
 * double's eight little-endian bytes. _BinaryDouble wraps those bytes, classifies the value and
 * sets its exponent and sign. Conversions are checked both ways against hand-picked examples and
 * against the generated tables included below. Other checks count SIGFPE during random and extreme
 * inputs, keep a far-too-small fraction within a time bound, and compare results when the cached
 * constants are first built from several threads.
 */
#include "pelvane/decimal/binary_double.h"

#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "gtest/gtest.h"
#include "pelvane/decimal/interchange.h"
#include "tests/decimal/decimal_test_support.h"

namespace {

using pelvane_test::Number;
using pelvane_test::SigfpeCounter;
using pelvane_test::Text;
using std::decimal::_BinaryDouble;
using std::decimal::_BitCursor;
using std::decimal::_DecNumber;

// One row of the included table of double-to-text cases, with the double given by its raw bit
// pattern.
struct DoubleToDecimalCase {
  std::uint64_t bits;
  const char* text;
};

struct DecimalToDoubleCase {
  const char* text;
  std::uint64_t bits;
};

#include "tests/decimal/data/binary_double_cases.inc"

// Comparing raw patterns tells -0 from +0 and tells NaN patterns apart, which double == cannot do.
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }
double FromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

// Every NaN produced by a decimal-to-double conversion is expected to be this one pattern, whose
// sign bit is set.
constexpr std::uint64_t kQuietNan = 0xFFF8000000000000u;
constexpr std::uint64_t kInfinity = 0x7FF0000000000000u;
constexpr std::uint64_t kMinusInfinity = 0xFFF0000000000000u;

// --- _BitCursor -------------------------------------------------------------

TEST(BitCursorTest, MovesRightThroughTheFractionBitsAndIsThenDone) {
  unsigned char bytes[8] = {};
  _BitCursor cursor(bytes);
  // Byte 6, mask 0x08 is bit 51 of the little-endian double, which is the top fraction bit.
  EXPECT_EQ(cursor._Index, 6);
  EXPECT_EQ(cursor._Mask, 0x08);
  EXPECT_EQ(cursor._Bytes, bytes);
  int moves = 0;
  // Each step moves one bit lower. Fifty-two steps reach bit 0, and the next step leaves the
  // cursor at index -1, where it is done.
  for (; !cursor._Done(); cursor._Right()) {
    EXPECT_FALSE(cursor._Test());
    cursor._Set();
    EXPECT_TRUE(cursor._Test());
    ++moves;
  }
  EXPECT_EQ(moves, 52);
  EXPECT_EQ(cursor._Index, -1);
  EXPECT_EQ(cursor._Mask, 0x80);
  // All 52 fraction bits and nothing else.
  EXPECT_EQ(_BinaryDouble(0.0)._BiasedExponent(), 0);
  std::uint64_t bits = 0;
  // The bytes are reassembled most significant first to check that exactly the 52 fraction bits
  // were set.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[i];
  EXPECT_EQ(bits, 0x000FFFFFFFFFFFFFu);
}

TEST(BitCursorTest, MovesLeftAcrossBytesAndStopsPastTheTop) {
  unsigned char bytes[8] = {};
  _BitCursor cursor(bytes);
  // Four steps up from bit 51 reach bit 55, the top of byte 6. The fifth step crosses into byte 7
  // at its lowest bit.
  for (int i = 0; i < 4; ++i) cursor._Left();
  EXPECT_EQ(cursor._Index, 6);
  EXPECT_EQ(cursor._Mask, 0x80);
  cursor._Left();
  EXPECT_EQ(cursor._Index, 7);
  EXPECT_EQ(cursor._Mask, 0x01);
  for (int i = 0; i < 7; ++i) cursor._Left();
  // Seven more steps reach mask 0x80 of byte 7, which is bit 63.
  cursor._Set();  // the sign bit
  EXPECT_EQ(bytes[7], 0x80);
  EXPECT_FALSE(cursor._Done());
  cursor._Left();
  EXPECT_EQ(cursor._Index, 8);
  EXPECT_TRUE(cursor._Done());
  // Off the bytes a cursor neither writes nor reads.
  cursor._Set();
  EXPECT_FALSE(cursor._Test());
  cursor._Right();
  // Coming back from index 8, the cursor lands on the sign bit set earlier, which shows that the
  // write off the end changed nothing.
  EXPECT_EQ(cursor._Index, 7);
  EXPECT_EQ(cursor._Mask, 0x80);
  EXPECT_TRUE(cursor._Test());

  cursor._Reset();
  EXPECT_EQ(cursor._Index, 6);
  EXPECT_EQ(cursor._Mask, 0x08);
  EXPECT_EQ(cursor._Bytes, bytes);
  // _DecIndex and _IncIndex move a whole byte and leave the mask as it is.
  cursor._DecIndex();
  EXPECT_EQ(cursor._Index, 5);
  cursor._IncIndex();
  EXPECT_EQ(cursor._Index, 6);
}

// --- _BinaryDouble fields ---------------------------------------------------

TEST(BinaryDoubleTest, HoldsTheBytesLeastSignificantFirst) {
  const _BinaryDouble one(1.0);
  // 1.0 has the bits 0x3FF0000000000000, so its two exponent bytes sit last, in bytes 6 and 7.
  const unsigned char expected[8] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(one._Bytes[i], expected[i]) << i;
  const _BinaryDouble value(-123.456);
  EXPECT_EQ(Bits(static_cast<double>(value)), Bits(-123.456));
  EXPECT_EQ(value._Bytes[7], 0xC0);
  EXPECT_EQ(value._Bytes[0], 0x77);
}

struct FieldCase {
  std::uint64_t bits;
  bool denormal, negative, nan, infinite;
  int biased_exponent;
};

TEST(BinaryDoubleTest, ClassifiesFromTheBits) {
  // Neither zero counts as denormal, and -0 is not reported as negative. A NaN with its sign bit
  // set is not negative either. _Exponent is the field minus 1023 even for fields 0 and 2047.
  const FieldCase cases[] = {
      {0x0000000000000000u, false, false, false, false, 0},     // +0
      {0x8000000000000000u, false, false, false, false, 0},     // -0
      {0x3FF0000000000000u, false, false, false, false, 1023},  // 1
      {0xBFF8000000000000u, false, true, false, false, 1023},   // -1.5
      {0x0000000000000001u, true, false, false, false, 0},      // 2^-1074
      {0x800FFFFFFFFFFFFFu, true, true, false, false, 0},
      {0x0010000000000000u, false, false, false, false, 1},     // DBL_MIN
      {0x7FEFFFFFFFFFFFFFu, false, false, false, false, 2046},  // DBL_MAX
      {kInfinity, false, false, false, true, 2047},
      {kMinusInfinity, false, true, false, true, 2047},
      {0x7FF8000000000000u, false, false, true, false, 2047},
      {0xFFF0000000000001u, false, false, true, false, 2047},  // NaN, sign set
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.bits);
    const _BinaryDouble value(FromBits(c.bits));
    EXPECT_EQ(value._Denormal(), c.denormal);
    EXPECT_EQ(value._Negative(), c.negative);
    EXPECT_EQ(value._Nan(), c.nan);
    EXPECT_EQ(value._Infinite(), c.infinite);
    EXPECT_EQ(value._BiasedExponent(), c.biased_exponent);
    EXPECT_EQ(value._Exponent(), c.biased_exponent - 1023);
  }
}

TEST(BinaryDoubleTest, SetsExponentModuloTheFieldAndSign) {
  _BinaryDouble value(1.5);
  // The field becomes (e + 1023) mod 2048 and the fraction is kept: 3 gives field 1026, and 1.5 *
  // 2^3 = 12.
  value._SetExponent(3);
  EXPECT_EQ(static_cast<double>(value), 12.0);
  value._SetExponent(-1022);
  EXPECT_EQ(static_cast<double>(value), 1.5 * DBL_MIN);
  value._SetExponent(-1023);  // field 0: the fraction alone, subnormal
  EXPECT_EQ(Bits(static_cast<double>(value)), 0x0008000000000000u);
  value._SetExponent(1025);  // 2048 wraps to field 0
  EXPECT_EQ(value._BiasedExponent(), 0);
  value._SetExponent(1024);  // field 2047
  EXPECT_TRUE(value._Nan());
  // INT_MIN is a multiple of 2048, so the field is just 1023. INT_MAX is 2047 mod 2048, and 2047 +
  // 1023 = 3070, which is 1022 mod 2048.
  value._SetExponent(INT_MIN);  // (INT_MIN + 1023) mod 2048
  EXPECT_EQ(value._BiasedExponent(), 1023);
  value._SetExponent(INT_MAX);
  EXPECT_EQ(value._BiasedExponent(), (1023 - 1) & 0x7FF);

  _BinaryDouble sign(2.0);
  sign._SetSign(true);
  EXPECT_EQ(static_cast<double>(sign), -2.0);
  // Setting a sign that is already set changes nothing.
  sign._SetSign(true);
  EXPECT_EQ(static_cast<double>(sign), -2.0);
  sign._SetSign(false);
  EXPECT_EQ(static_cast<double>(sign), 2.0);
  _BinaryDouble zero(-0.0);
  zero._SetSign(false);
  EXPECT_EQ(Bits(static_cast<double>(zero)), 0u);
}

// --- Double to decimal ------------------------------------------------------

struct ToDecimalExample {
  double value;
  const char* text;
};

TEST(DoubleToDecimalTest, Examples) {
  // The decimal text keeps up to 45 significant digits and switches to exponent form for very
  // small and very large values.
  const ToDecimalExample cases[] = {
      {0.5, "0.5"},
      {1.0, "1"},
      {-2.5, "-2.5"},
      {1024.0, "1024"},
      {0x1p60, "1152921504606846976"},
      {123.456, "123.456000000000003069544618483632802963256836"},
      // Rounding the partial sums at 45 digits makes the last digit 1; the
      // exact binary value rounded once would end in 0.
      {0.1, "0.100000000000000005551115123125782702118158341"},
      {0x1p-1074, "4.94065645841246544176568792868221372365059803E-324"},
      {-0x1p-1074, "-4.94065645841246544176568792868221372365059803E-324"},
      {DBL_MIN, "2.22507385850720138309023271733240406421921598E-308"},
      {DBL_MAX, "1.79769313486231570814527423731704356798070568E+308"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
  };
  for (const ToDecimalExample& c : cases) {
    SCOPED_TRACE(c.text);
    // The constructor and _ToDecNumber must give identical text.
    EXPECT_EQ(Text(_DecNumber(c.value)), c.text);
    EXPECT_EQ(Text(_BinaryDouble(c.value)._ToDecNumber()), c.text);
  }
  const _DecNumber half(0.5);
  // 0.5 is held as coefficient 5 with exponent -1, its units stored least significant first.
  EXPECT_EQ(half.digits, 1);
  EXPECT_EQ(half.exponent, -1);
  EXPECT_EQ(half.lsu[0], 5);
  const _DecNumber minus_infinity(-std::numeric_limits<double>::infinity());
  // An infinity keeps its sign in the flag bits and has a one-digit zero coefficient.
  EXPECT_EQ(minus_infinity.bits, DECINF | DECNEG);
  EXPECT_EQ(minus_infinity.digits, 1);
  EXPECT_EQ(minus_infinity.exponent, 0);
  EXPECT_EQ(minus_infinity.lsu[0], 0);
}

TEST(DoubleToDecimalTest, ZerosGivePositiveZeroWithExponentZero) {
  // The sign of -0 is dropped.
  for (const double value : {0.0, -0.0}) {
    const _DecNumber number(value);
    EXPECT_EQ(number.bits, 0);
    EXPECT_EQ(number.digits, 1);
    EXPECT_EQ(number.exponent, 0);
    EXPECT_EQ(number.lsu[0], 0);
  }
}

TEST(DoubleToDecimalTest, EveryNanGivesAPositiveQuietNanWithoutPayload) {
  // Quiet and signaling NaNs of both signs, some with a payload, all map to the same value.
  for (const std::uint64_t bits :
       {0x7FF8000000000000u, 0xFFF8000000000000u, 0x7FF0000000000001u,
        0xFFF4000000000123u, 0x7FFFFFFFFFFFFFFFu}) {
    const _DecNumber number(FromBits(bits));
    EXPECT_EQ(number.bits, DECNAN) << std::hex << bits;
    EXPECT_EQ(number.digits, 1);
    EXPECT_EQ(number.exponent, 0);
    for (int unit = 0; unit < 15; ++unit) EXPECT_EQ(number.lsu[unit], 0);
  }
}

TEST(DoubleToDecimalTest, MatchesTheDecimalModuleOracle) {
  // The counter records every SIGFPE raised while it is in scope, so a count of 0 means no
  // conversion trapped.
  SigfpeCounter sigfpe;
  for (const DoubleToDecimalCase& c : kDoubleToDecimalCases) {
    EXPECT_EQ(Text(_DecNumber(FromBits(c.bits))), c.text)
        << std::hex << c.bits;
  }
  EXPECT_EQ(sigfpe.count(), 0);
}

// --- Decimal to double ------------------------------------------------------

struct ToDoubleExample {
  const char* text;
  std::uint64_t bits;
};

TEST(DecimalToDoubleTest, Examples) {
  // The decimal-to-double direction drops the sign of every zero result, including "-1E-3000", but
  // keeps it on nonzero subnormals. Every NaN form maps to kQuietNan.
  const ToDoubleExample cases[] = {
      {"0.5", 0x3FE0000000000000u},
      {"-3.5", Bits(-3.5)},
      {"3", Bits(3.0)},
      {"-3", Bits(-3.0)},
      {"30E-1", Bits(3.0)},
      // The fraction is truncated: 0.1 gives the double just below it, not
      // the nearest one (0x3FB999999999999A).
      {"0.1", 0x3FB9999999999999u},
      {"0.3", 0x3FD3333333333333u},
      // The integer part is added in binary, with the one rounding.
      {"123.456", 0x405EDD2F1A9FBE77u},
      // The integer's last step rounds to even.
      {"9007199254740993", 0x4340000000000000u},
      {"1E+400", kInfinity},
      {"-1E+400", kMinusInfinity},
      {"0E+400", 0},
      {"-0", 0},
      {"-0E-50", 0},
      {"Infinity", kInfinity},
      {"-Infinity", kMinusInfinity},
      {"NaN", kQuietNan},
      {"-NaN", kQuietNan},
      {"sNaN", kQuietNan},
      {"-sNaN123", kQuietNan},
      // Below the smallest normal double: the subnormal grid, truncated.
      {"2.2250738585072013E-308", 0x000FFFFFFFFFFFFFu},
      {"-2.2250738585072013E-308", 0x800FFFFFFFFFFFFFu},
      {"1E-310", 0x000012688B70E62Bu},
      {"5E-324", 0x0000000000000001u},
      {"-5E-324", 0x8000000000000001u},
      // The 45-digit smallest subnormal lies just below the drifting
      // halving constant, like 0.1 above.
      {"4.94065645841246544176568792868221372365059803E-324", 0},
      {"1E-3000", 0},
      {"-1E-3000", 0},
  };
  for (const ToDoubleExample& c : cases) {
    SCOPED_TRACE(c.text);
    // Each text is checked through _ToDouble and again through the _BinaryDouble constructor.
    const _DecNumber number = Number(c.text);
    EXPECT_EQ(Bits(number._ToDouble()), c.bits);
    EXPECT_EQ(Bits(static_cast<double>(_BinaryDouble(number))), c.bits);
  }
}

// A fraction far below every double ends its search once no bit can reach
// the result; run literally it would take billions of steps and then
// underflow the decimal context.
TEST(DecimalToDoubleTest, TinyFractionsEndQuicklyWithoutSignal) {
  SigfpeCounter sigfpe;
  const auto start = std::chrono::steady_clock::now();
  for (const char* text :
       {"1E-999999999", "-1E-999999999",
        "9.99999999999999999999999999999999999999999999E-999999999"}) {
    EXPECT_EQ(Bits(Number(text)._ToDouble()), 0u) << text;
  }
  // The ten-second bound is far above what an early stop needs, so only a literal bit-by-bit run
  // would fail it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(sigfpe.count(), 0);
}

TEST(DecimalToDoubleTest, MatchesTheDecimalModuleOracle) {
  SigfpeCounter sigfpe;
  for (const DecimalToDoubleCase& c : kDecimalToDoubleCases) {
    EXPECT_EQ(Bits(Number(c.text)._ToDouble()), c.bits) << c.text;
  }
  EXPECT_EQ(sigfpe.count(), 0);
}

// --- No signal for any input ------------------------------------------------

template <class Decimal>
void ConvertRandomEncodings(std::mt19937_64& random, int count) {
  for (int i = 0; i < count; ++i) {
    unsigned char bytes[sizeof(Decimal)];
    for (unsigned char& byte : bytes) {
      byte = static_cast<unsigned char>(random());
    }
    // Every other one with the exponent's top bits at 01, toward the
    // middle of the range, where the bit loops run longest.
    unsigned char& top = bytes[sizeof(Decimal) - 1];
    // The mask keeps bits 7, 1 and 0 and forces bits 6 to 2 to 0b01000.
    if (i % 2 == 0) top = static_cast<unsigned char>((top & 0x83) | 0x20);
    Decimal value;
    value._BitwiseInitialize(bytes);
    const double result = _DecNumber(value)._ToDouble();
    // Only NaN results are checked for their pattern. Every other result only needs to arrive
    // without a signal.
    if (std::isnan(result)) {
      EXPECT_EQ(Bits(result), kQuietNan);
    }
  }
}

TEST(NoSignalTest, AnyInterchangeValueOrDouble) {
  SigfpeCounter sigfpe;
  std::mt19937_64 random(10);
  ConvertRandomEncodings<std::decimal::decimal32>(random, 1000);
  ConvertRandomEncodings<std::decimal::decimal64>(random, 1000);
  ConvertRandomEncodings<std::decimal::decimal128>(random, 1000);
  // These are the largest and smallest magnitudes of decimal128, decimal64 and decimal32, plus a
  // 45-digit value at the top of the default context's exponent range.
  for (const char* text :
       {"9.999999999999999999999999999999999E+6144",
        "-9.999999999999999999999999999999999E+6144", "1E-6176", "-1E-6176",
        "9.999999999999999E+384", "1E-398", "9.999999E+96", "1E-101",
        "9.99999999999999999999999999999999999999999999E+999999999"}) {
    Number(text)._ToDouble();
  }
  for (int i = 0; i < 2000; ++i) {
    // Random bit patterns include NaNs, infinities and subnormals, and none may produce more than
    // 45 digits.
    const _DecNumber number(FromBits(random()));
    EXPECT_LE(number.digits, 45);
  }
  EXPECT_EQ(sigfpe.count(), 0);
}

// The cached constants are built on first use, which here happens in
// several threads at once.
TEST(ConcurrencyTest, FirstUseFromSeveralThreads) {
  const double values[] = {0.1, -123.456, 0x1p-1074, 0x1p60, DBL_MAX};
  const char* texts[] = {"0.1", "-123.456", "1E-310", "1E+300", "7"};
  // Each thread writes only its own row, so the rows need no lock and are read only after every
  // join.
  std::vector<std::vector<std::string>> decimals(4);
  std::vector<std::vector<std::uint64_t>> doubles(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 3; ++round) {
        for (double value : values) {
          decimals[t].push_back(Text(_DecNumber(value)));
        }
        for (const char* text : texts) {
          doubles[t].push_back(Bits(Number(text)._ToDouble()));
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 1; t < 4; ++t) {
    EXPECT_EQ(decimals[t], decimals[0]);
    EXPECT_EQ(doubles[t], doubles[0]);
  }
  // Agreement alone would also pass if every thread were wrong the same way, so the first results
  // are pinned to known values.
  EXPECT_EQ(decimals[0][0], "0.100000000000000005551115123125782702118158341");
  EXPECT_EQ(doubles[0][0], 0x3FB9999999999999u);
}

}  // namespace
