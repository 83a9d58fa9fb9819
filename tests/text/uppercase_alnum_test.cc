/*
 * Checks that OnlyUppercaseLettersOrDigits keeps only ASCII letters and digits and upper-cases the
 * letters, through a table of cases and a sweep of every byte value.
 */
#include "pelvane/text/uppercase_alnum.h"

#include <string>

#include "gtest/gtest.h"

namespace {

TEST(OnlyUppercaseLettersOrDigitsTest, Cases) {
  struct Case {
    std::string in, out;
  };
  const Case kCases[] = {
      {"a-b 1\xE9", "AB1"},
      {"", ""},
      {"-.,;!", ""},
      {"Zz09", "ZZ09"},
      {std::string("x\0y", 3), "XY"},
      {"\xC0\xE0\xFF\x9F\xDF", ""},  // upper-half letters are not kept
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.in));
    std::string s = c.in;
    OnlyUppercaseLettersOrDigits(s);
    EXPECT_EQ(s, c.out);
  }
}

// Each byte appears once, in ascending order, so the survivors come out as the digits, then A to
// Z, then the lower-case letters upper-cased.
TEST(OnlyUppercaseLettersOrDigitsTest, EveryByteValue) {
  std::string all(256, '\0');
  for (int b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
  OnlyUppercaseLettersOrDigits(all);
  EXPECT_EQ(all,
            "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

}  // namespace
