/*
 * Checks that add_left_pad and add_right_pad fill a string in place with a given character up to a
 * width, return that same string, and leave strings already at or over the width unchanged.
 */
#include "pelvane/text/pad.h"

#include <string>

#include "gtest/gtest.h"

namespace {

struct PadCase {
  std::string in;
  unsigned int len;
  char ch;
  std::string left, right;
};

TEST(PadTest, PadsToTheWidthAndNeverShortens) {
  const PadCase kCases[] = {
      {"7", 3, '0', "007", "700"},
      {"1234", 3, '0', "1234", "1234"},
      {"ab", 4, '.', "..ab", "ab.."},
      {"ab", 2, '.', "ab", "ab"},
      {"", 3, '*', "***", "***"},
      {"", 0, '*', "", ""},
      {"a", 3, '\0', std::string("\0\0a", 3), std::string("a\0\0", 3)},
  };
  for (const PadCase& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.in));
    std::string s = c.in;
    // Comparing addresses shows that the call returns a reference to s itself.
    EXPECT_EQ(&add_left_pad(s, c.len, c.ch), &s);
    EXPECT_EQ(s, c.left);
    s = c.in;
    EXPECT_EQ(&add_right_pad(s, c.len, c.ch), &s);
    EXPECT_EQ(s, c.right);
  }
}

}  // namespace
