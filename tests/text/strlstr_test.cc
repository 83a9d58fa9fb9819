#include "pelvane/text/strlstr.h"

#include <cstring>

#include "gtest/gtest.h"

namespace {

struct LastCase {
  const char* text;
  const char* sub;
  int index;  // -1: not found
};

TEST(StrlstrTest, RightmostOccurrence) {
  constexpr LastCase kCases[] = {
      {"abcabc", "bc", 4}, {"aaa", "aa", 1},  {"aaa", "a", 2},
      {"abc", "abc", 0},   {"abc", "x", -1},  {"abc", "abcd", -1},
      {"", "a", -1},       {"abab", "ba", 1}, {"a\xE9\xE9", "\xE9", 2},
      {"abc", "", 3},      {"", "", 0},       {"xAx", "a", -1},
  };
  for (const LastCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "«" << c.text << "» «" << c.sub << "»");
    char buf[16];
    std::strcpy(buf, c.text);
    char* found = strlstr(buf, c.sub);
    if (c.index < 0) {
      EXPECT_EQ(found, nullptr);
    } else {
      EXPECT_EQ(found, buf + c.index);
    }
  }
}

TEST(StrlstrTest, StopsAtTheFirstNul) {
  char buf[] = "ab\0ab";
  EXPECT_EQ(strlstr(buf, "ab"), buf);
  EXPECT_EQ(strlstr(buf, ""), buf + 2);
}

}  // namespace
