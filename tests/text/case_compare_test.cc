/*
 * Tests three case-insensitive comparisons: lower_test for two bytes, equal for whole
 * std::strings, and compare for a counted pair of buffers. Each is checked against case_oracle's
 * Lower or Compare, by exhaustive or random input, and by hand-traced cases.
 */
#include "pelvane/text/case_compare.h"

#include <random>
#include <string>

#include "gtest/gtest.h"
#include "tests/text/case_oracle.h"

namespace {

TEST(LowerTestTest, EveryPairOfBytes) {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const char l = static_cast<char>(a);
      const char r = static_cast<char>(b);
      // All 65,536 pairs; ASSERT stops at the first mismatch, so one bad byte does not flood the
      // output.
      ASSERT_EQ(lower_test(l, r),
                case_oracle::Lower(l) == case_oracle::Lower(r))
          << a << " " << b;
    }
  }
  EXPECT_TRUE(lower_test('A', 'a'));
  EXPECT_TRUE(lower_test('\xC9', '\xE9'));
  EXPECT_TRUE(lower_test('\x9F', '\xFF'));
  // Two bytes match only when they lower to the same byte, which 0xDF and 'S' do not.
  EXPECT_FALSE(lower_test('\xDF', 'S'));
}

TEST(EqualTest, Cases) {
  struct Case {
    std::string a, b;
    bool equal;
  };
  const Case kCases[] = {
      {"ABC", "abc", true},
      {"abc", "abcd", false},
      {"", "", true},
      {"\xC0\x8A\x8C", "\xE0\x9A\x9C", true},
      {"\xD7", "\xF7", false},  // signs, not letters
      {std::string("a\0B", 3), std::string("A\0b", 3), true},
      {std::string("a\0b", 3), std::string("a\0c", 3), false},
      {"a", std::string("a\0", 2), false},
  };
  // Lengths take part: "a" against "a\0" differs although the shared bytes agree.
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.a) + " " +
                 testing::PrintToString(c.b));
    EXPECT_EQ(::equal(c.a, c.b), c.equal);
    // Equality must not depend on argument order.
    EXPECT_EQ(::equal(c.b, c.a), c.equal);
  }
}

TEST(CompareTest, Cases) {
  struct Case {
    const char* a;
    const char* b;
    int count;
    int result;
  };
  // Only count bytes are read: "abc" and "abd" with count 2 compare "ab" against "ab" and give 0;
  // "abd" against "ABC" lowers to 'd' against 'c' and gives 1.
  constexpr Case kCases[] = {
      {"ABC", "abc", 3, 0},
      {"abd", "ABC", 3, 1},
      {"a", "B", 1, -1},
      {"abc", "abd", 2, 0},
      {"\xC9", "\xE9", 1, 0},
      {"\xE9", "a", 1, -1},  // lowered bytes order as signed values
      {"a", "\x80", 1, 1},
      {"\xDF", "\xFF", 1, -1},    // -33 against -1
      {"\x9F", "\xFE", 1, 1},     // 0x9F lowers to 0xFF: -1 against -2
      {"ab\0c", "AB\0d", 4, -1},  // a NUL ends nothing
      {"ab\0c", "AB\0C", 4, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.count);
    EXPECT_EQ(::compare(c.a, c.b, c.count), c.result);
    // The expected results here are exactly -1, 0 or 1, and swapping the arguments must negate
    // them.
    EXPECT_EQ(::compare(c.b, c.a, c.count), -c.result);
  }
}

TEST(CompareTest, CountZeroOrNegativeReadsNothing) {
  // A count of zero or less reads no byte, so null pointers are allowed.
  EXPECT_EQ(::compare(nullptr, nullptr, 0), 0);
  EXPECT_EQ(::compare(nullptr, nullptr, -5), 0);
}

TEST(CompareTest, AgreesWithTheOracleOnRandomBytes) {
  // A fixed seed makes any failure repeat on the next run.
  std::mt19937 rng(7);
  // The length 12 keeps the NUL; the mix pairs letters with bytes whose lowered forms fall on
  // either side of zero as signed chars.
  const std::string alphabet("aAbB\xE0\xC0\xFF\x9F\xDF\x80\x00 ", 12);
  for (int i = 0; i < 20000; ++i) {
    std::string a(8, ' '), b(8, ' ');
    for (int k = 0; k < 8; ++k) {
      a[k] = alphabet[rng() % alphabet.size()];
      // Half the bytes are copied from a, so equal prefixes are common and comparisons often reach
      // later bytes.
      b[k] = rng() % 2 ? a[k] : alphabet[rng() % alphabet.size()];
    }
    // Counts run 0 to 8, covering nothing read and every byte read.
    const int count = static_cast<int>(rng() % 9);
    ASSERT_EQ(::compare(a.data(), b.data(), count),
              case_oracle::Compare(a.data(), b.data(), count))
        << testing::PrintToString(a) << " " << testing::PrintToString(b);
  }
}

}  // namespace
