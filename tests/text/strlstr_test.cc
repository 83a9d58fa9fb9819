/*
 * Checks that strlstr returns a pointer to the last occurrence of a substring in a NUL-terminated
 * text, or null when there is none, with an empty substring found at the terminator. Results are
 * compared with fixed cases and with repeated strstr on random texts. The random texts include
 * long runs of one letter with needles that nearly match everywhere.
 */
#include "pelvane/text/strlstr.h"

#include <cstring>
#include <random>
#include <string>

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
  // An empty substring matches at the first NUL, index 2, so the text after it is never seen.
  EXPECT_EQ(strlstr(buf, ""), buf + 2);
}

// The definition: search from the start, and again from one past each match.
const char* LastByRepeatedSearch(const char* text, const char* sub) {
  const char* last = nullptr;
  for (const char* p = std::strstr(text, sub); p != nullptr;
       p = *p == '\0' ? nullptr : std::strstr(p + 1, sub)) {
    last = p;
  }
  return last;
}

// Overlapping and periodic occurrences over small alphabets, and long runs
// of one letter with a needle that nearly matches everywhere.
TEST(StrlstrTest, AgreesWithRepeatedSearchOnRandomTexts) {
  std::mt19937 rng(8);
  for (int i = 0; i < 20000; ++i) {
    const bool long_run = i % 50 == 0;
    std::string text(long_run ? 2000 + rng() % 2000 : rng() % 40, 'a');
    if (!long_run) {
      for (char& c : text) c = "abc"[rng() % (i % 3 == 0 ? 2 : 3)];
    }
    std::string sub;
    const std::size_t m = long_run ? 2 + rng() % 500 : rng() % 6;
    // Half the time the needle is cut from the text itself, so it occurs at least once, and m <=
    // text.size() keeps the start index in range.
    if (!text.empty() && m <= text.size() && rng() % 2 == 0) {
      sub = text.substr(rng() % (text.size() - m + 1), m);
    } else {
      sub.assign(m, 'a');
      if (m > 0 && rng() % 2 == 0) sub[rng() % m] = 'b';
    }
    if (long_run && rng() % 2 == 0) {
      text.replace(rng() % (text.size() - m + 1), m, sub);
    }
    ASSERT_EQ(strlstr(text.data(), sub.c_str()),
              LastByRepeatedSearch(text.c_str(), sub.c_str()))
        << testing::PrintToString(text) << " " << testing::PrintToString(sub);
  }
}

}  // namespace
