/*
 * Checks the 128-bit helpers on std::bitset<128>. Division into quotient and remainder is checked
 * against a table of python3 results and checked when the quotient output aliases the dividend.
 * Comparison and subtraction are checked against slow bit-by-bit references over every pair of a
 * grid of patterns.
 */
#include "pelvane/decimal/bitset128.h"

#include <bitset>
#include <vector>

#include "gtest/gtest.h"

namespace {

using std::bitset;
using std::decimal::_DivMod128;
using std::decimal::_GreaterEqual128;
using std::decimal::_Quotient128;
using std::decimal::_Remainder128;
using std::decimal::_Subtract128;

// A 128-bit value written as two 64-bit halves, high half first, to keep the tables readable.
struct U128 {
  unsigned long long high;
  unsigned long long low;
};

bitset<128> Bits(U128 value) {
  // The high half is shifted into bits 64 to 127 and the low half fills bits 0 to 63.
  return (bitset<128>(value.high) << 64) | bitset<128>(value.low);
}

// Bit-by-bit references: the comparison walks down to the first differing
// bit, the subtraction carries a borrow up through all 128 bits.
bool ReferenceGreaterEqual(const bitset<128>& a, const bitset<128>& b) {
  for (int bit = 127; bit >= 0; --bit) {
    // The first differing bit from the top decides the result. Equal values fall through to true.
    if (a[bit] != b[bit]) return a[bit];
  }
  return true;
}

bitset<128> ReferenceSubtract(const bitset<128>& a, const bitset<128>& b) {
  bitset<128> result;
  int borrow = 0;
  for (int bit = 0; bit < 128; ++bit) {
    // The difference ranges from -2 to 1. Its low bit is the result bit, since -1 & 1 is 1 and -2
    // & 1 is 0, and any negative value borrows from the next bit. For example, 0 - 1 - 0 = -1
    // gives bit 1 with a borrow.
    const int difference = int{a[bit]} - int{b[bit]} - borrow;
    result[bit] = (difference & 1) != 0;
    borrow = difference < 0 ? 1 : 0;
  }
  return result;
}

struct DivisionCase {
  U128 dividend, divisor, quotient, remainder;
};

TEST(Bitset128Test, DivisionMatchesPython) {
  // divmod() of python3 integers.
  const DivisionCase cases[] = {
      {{0xffffffffffffffffull, 0xffffffffffffffffull}, {0x0ull, 0x3e8ull},
       {0x4189374bc6a7efull, 0x9db22d0e56041893ull}, {0x0ull, 0x1c7ull}},
      {{0xffffffffffffffffull, 0xffffffffffffffffull}, {0x0ull, 0x1ull},
       {0xffffffffffffffffull, 0xffffffffffffffffull}, {0x0ull, 0x0ull}},
      {{0xffffffffffffffffull, 0xffffffffffffffffull},
       {0x7fffffffffffffffull, 0xffffffffffffffffull}, {0x0ull, 0x2ull},
       {0x0ull, 0x1ull}},
      {{0x0ull, 0x3039ull}, {0x0ull, 0x3e8ull}, {0x0ull, 0xcull},
       {0x0ull, 0x159ull}},
      {{0x0ull, 0x3e7ull}, {0x0ull, 0x3e8ull}, {0x0ull, 0x0ull},
       {0x0ull, 0x3e7ull}},
      {{0x0ull, 0x0ull}, {0x0ull, 0x7ull}, {0x0ull, 0x0ull}, {0x0ull, 0x0ull}},
      {{0x1ull, 0x0ull}, {0x0ull, 0x3e8ull}, {0x0ull, 0x4189374bc6a7efull},
       {0x0ull, 0x268ull}},
      {{0x8000000000000000ull, 0x2bdc545d6b4b87ull}, {0x1ull, 0x3ull},
       {0x0ull, 0x7ffffffffffffffeull}, {0x0ull, 0x802bdc545d6b4b8dull}},
      {{0xdeadbeefcafebabeull, 0x123456789abcdefull}, {0x0ull, 0x1234567ull},
       {0xc3b6b52d42ull, 0xc584858e5ba32049ull}, {0x0ull, 0x5b2390ull}},
      {{0x4000000000000000ull, 0x0ull},
       {0x7fffffffffffffffull, 0xffffffffffffffffull}, {0x0ull, 0x0ull},
       {0x4000000000000000ull, 0x0ull}},
  };
  for (const DivisionCase& c : cases) {
    SCOPED_TRACE(Bits(c.dividend).to_string());
    bitset<128> quotient;
    bitset<128> remainder;
    // Each case also goes through the separate quotient and remainder functions, which must agree
    // with _DivMod128.
    _DivMod128(Bits(c.dividend), Bits(c.divisor), quotient, remainder);
    EXPECT_EQ(quotient, Bits(c.quotient));
    EXPECT_EQ(remainder, Bits(c.remainder));
    EXPECT_EQ(_Quotient128(Bits(c.dividend), Bits(c.divisor)),
              Bits(c.quotient));
    EXPECT_EQ(_Remainder128(Bits(c.dividend), Bits(c.divisor)),
              Bits(c.remainder));
  }
}

TEST(Bitset128Test, DivisionOutputsMayAliasTheDividend) {
  bitset<128> value = Bits({0x1ull, 0x0ull});  // 2^64
  bitset<128> remainder;
  // The same object is both the dividend and the quotient output, so the dividend must not be
  // overwritten before the division has used it.
  _DivMod128(value, bitset<128>(1000), value, remainder);
  EXPECT_EQ(value, Bits({0x0ull, 0x4189374bc6a7efull}));
  EXPECT_EQ(remainder, bitset<128>(0x268));
}

// Values whose halves hit the borrow and the comparison of the high words.
std::vector<bitset<128>> Patterns() {
  // Seven words in each half give 49 values and 2401 ordered pairs. Zero, the sign-bit neighbours
  // and all-ones make the low half borrow and make the high words tie or differ by one.
  const unsigned long long words[] = {0ull, 1ull, 2ull, 0x7fffffffffffffffull,
                                      0x8000000000000000ull,
                                      0xffffffffffffffffull,
                                      0x0123456789abcdefull};
  std::vector<bitset<128>> patterns;
  for (unsigned long long high : words) {
    for (unsigned long long low : words) patterns.push_back(Bits({high, low}));
  }
  return patterns;
}

TEST(Bitset128Test, CompareAndSubtractMatchBitByBitReference) {
  const std::vector<bitset<128>> patterns = Patterns();
  for (const bitset<128>& a : patterns) {
    for (const bitset<128>& b : patterns) {
      SCOPED_TRACE(a.to_string() + " " + b.to_string());
      EXPECT_EQ(_GreaterEqual128(a, b), ReferenceGreaterEqual(a, b));
      EXPECT_EQ(_Subtract128(a, b), ReferenceSubtract(a, b));
    }
  }
}

}  // namespace
