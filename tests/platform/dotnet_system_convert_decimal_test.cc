#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "gtest/gtest.h"
#include "pelvane/platform/dotnet/array.h"
#include "pelvane/platform/dotnet/decimal.h"
#include "pelvane/platform/dotnet/exception.h"
#include "pelvane/platform/dotnet/system_convert.h"

namespace {

using System::Array;
using System::Decimal;
using System::Int32;

struct ToDecimalCase {
  double input;
  std::uint32_t high;  // coefficient bits 64 to 95
  std::uint64_t low;   // coefficient bits 0 to 63
  int scale;
  bool negative;
  bool overflows;
};
struct ToDoubleCase {
  std::uint32_t w0, w1, w2;
  int scale;
  bool negative;
  double result;
};

#include "tests/platform/data/system_convert_decimal_cases.inc"

std::uint32_t Word(const Array<Int32>& bits, Int32 i) { return static_cast<std::uint32_t>(bits[i]); }

Decimal Make(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, int scale, bool negative) {
  Array<Int32> bits = Array<Int32>::New(4);
  bits[0] = static_cast<Int32>(w0);
  bits[1] = static_cast<Int32>(w1);
  bits[2] = static_cast<Int32>(w2);
  // Word 3 holds the scale in bits 16 to 23 and the sign in bit 31; for example, scale 1 and
  // negative give 0x80010000.
  bits[3] = static_cast<Int32>((static_cast<std::uint32_t>(scale) << 16) |
                               (negative ? 0x80000000u : 0u));
  return Decimal(bits);
}

TEST(SystemConvertToDecimalTest, RoundsToFifteenDigitsAsTheRuntime) {
  for (const ToDecimalCase& c : kToDecimalCases) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << c.input);
    if (c.overflows) {
      EXPECT_THROW(System::Convert::ToDecimal(c.input), System::OverflowException);
      // An overflowing input has no words to compare, so the loop moves on.
      continue;
    }
    const Array<Int32> bits = Decimal::GetBits(System::Convert::ToDecimal(c.input));
    EXPECT_EQ(Word(bits, 0), static_cast<std::uint32_t>(c.low));
    EXPECT_EQ(Word(bits, 1), static_cast<std::uint32_t>(c.low >> 32));
    EXPECT_EQ(Word(bits, 2), c.high);
    EXPECT_EQ(Word(bits, 3),
              (static_cast<std::uint32_t>(c.scale) << 16) | (c.negative ? 0x80000000u : 0u));
  }
}

TEST(SystemConvertToDecimalTest, KnownValues) {
  // 0.1 is 1 with one place; -0.99999999999999956 rounds up to -1.0.
  const Array<Int32> tenth = Decimal::GetBits(System::Convert::ToDecimal(0.1));
  EXPECT_EQ(Word(tenth, 0), 1u);
  EXPECT_EQ(Word(tenth, 3), 0x00010000u);
  const Array<Int32> minus_one = Decimal::GetBits(System::Convert::ToDecimal(-0.99999999999999956));
  // The coefficient is 10 with scale 1, so -1.0 keeps its trailing zero rather than becoming 1
  // with no places.
  EXPECT_EQ(Word(minus_one, 0), 10u);
  EXPECT_EQ(Word(minus_one, 3), 0x80010000u);
  // A negative zero loses its sign.
  EXPECT_EQ(Word(Decimal::GetBits(System::Convert::ToDecimal(-0.0)), 3), 0u);
}

TEST(SystemConvertToDoubleTest, DividesInDoubleArithmetic) {
  for (const ToDoubleCase& c : kToDoubleCases) {
    const double d = System::Convert::ToDouble(Make(c.w0, c.w1, c.w2, c.scale, c.negative));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(d), std::bit_cast<std::uint64_t>(c.result))
        << c.w0 << " " << c.w1 << " " << c.w2 << " scale " << c.scale << ": " << d;
  }
  // A coefficient of 1 at scale 28 must equal the double expression 1.0 / 1e28 exactly.
  EXPECT_EQ(System::Convert::ToDouble(Make(1, 0, 0, 28, false)), 1.0 / 1e28);
  EXPECT_TRUE(std::signbit(System::Convert::ToDouble(Make(0, 0, 0, 3, true))));
}

}  // namespace
