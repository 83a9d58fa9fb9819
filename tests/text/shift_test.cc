#include "pelvane/text/shift.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "gtest/gtest.h"

namespace {

struct ShiftCase {
  const char* in;
  int pos, n, nshift;
  const char* out;
};

TEST(ShiftTest, ArrayCopiesTheRunAndLeavesTheRest) {
  constexpr ShiftCase kCases[] = {
      {"abcdefgh", 1, 3, 2, "abcbcdgh"},   // forward, overlapping
      {"abcdefgh", 4, 3, -2, "abefgfgh"},  // backward, overlapping
      {"abcdefgh", 0, 2, 6, "abcdefab"},   // disjoint
      {"abcdefgh", 1, 3, 0, "abcdefgh"},   // no shift
      {"abcdefgh", 1, 0, 2, "abcdefgh"},   // empty run
      {"abcdefgh", 1, -3, 2, "abcdefgh"},  // negative run
      {"abcdefgh", 1, 3, -2, "abcdefgh"},  // destination before the start
  };
  for (const ShiftCase& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.in << " " << c.pos << " " << c.n << " " << c.nshift);
    char buf[9];
    std::strcpy(buf, c.in);
    shift(buf, c.pos, c.n, c.nshift);
    EXPECT_STREQ(buf, c.out);
  }
}

TEST(ShiftTest, ArrayCopiesNulsAndWritesNone) {
  char buf[8] = {'a', 'b', '\0', 'x', 'y', 'z', 'w', '\0'};
  shift(buf, 1, 2, 3);  // the run holds the terminator; it lands at index 5
  EXPECT_EQ(std::string(buf, sizeof buf), std::string("ab\0xb\0w\0", 8));
  char tail[] = "abcdef";
  shift(tail, 0, 2, 4);  // overwrites up to, not past, the last character
  EXPECT_EQ(std::string(tail, sizeof tail), std::string("abcdab\0", 7));
}

TEST(ShiftTest, StringPadsCopiesAndMayShorten) {
  constexpr ShiftCase kCases[] = {
      {"abc", 0, 2, 5, "abc  ab"},
      {"abcdef", 1, 2, 2, "abcbcf"},
      {"abc", 2, 3, 1, "abcc  "},
      {"abc", 1, 0, 4, "abc  "},   // grown although nothing is copied
      {"abcde", 3, 4, -2, "ade"},  // the run lacks two characters
      {"abcdefgh", 4, 3, -2, "abefgfgh"},
      {"", 0, 2, 1, "   "},
      {"abc", 1, 2, 0, "abc"},   // no shift
      {"abc", 1, 2, -2, "abc"},  // destination before the start
      {"abc", 0, -1, 1, "abc"},  // negative run: nothing, as for arrays
      {"abc", 0, -1, 9, "abc"},
  };
  for (const ShiftCase& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.in << " " << c.pos << " " << c.n << " " << c.nshift);
    std::string s = c.in;
    EXPECT_EQ(&shift(s, c.pos, c.n, c.nshift), &s);
    EXPECT_EQ(s, c.out);
  }
}

TEST(ShiftTest, StringKeepsNuls) {
  std::string s("a\0b", 3);
  shift(s, 0, 3, 2);
  EXPECT_EQ(s, std::string("a\0a\0b", 5));
}

TEST(ShiftTest, StringPositionBeyondTheEndThrowsAfterPadding) {
  std::string s = "ab";
  EXPECT_THROW(shift(s, 9, 1, -5), std::out_of_range);
  EXPECT_EQ(s, "ab   ");
  // A negative position is read as unsigned: far beyond the end.
  s = "ab";
  EXPECT_THROW(shift(s, -1, 1, 3), std::out_of_range);
  EXPECT_EQ(s, "ab ");
  // The end itself is a valid position for an empty copy.
  s = "ab";
  EXPECT_EQ(shift(s, 2, 2, 1), "ab   ");
}

}  // namespace
