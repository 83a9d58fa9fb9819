/*
 * Tests the case-insensitive searches: find over a counted buffer for one byte, returning a
 * pointer or null; find over a std::string, returning an int position or -1, with counted, C
 * string and std::string needles; and find_case_insensitive, returning a size_t or npos. Random
 * and adversarial inputs are then checked against case_oracle under each SIMD target. The two
 * string searches differ on an empty needle at the end of the text.
 */
#include "pelvane/text/case_search.h"

#include <random>
#include <string>

#include "gtest/gtest.h"
#include "pelvane/platform/simd_dispatch.h"
#include "tests/text/case_oracle.h"

namespace {

constexpr auto npos = std::string::npos;

TEST(FindCharTest, Cases) {
  // Nine bytes with a NUL inside; the counts below stop before the literal's own terminator.
  const char text[] = "xyzAb\0Aa\xC9";
  // 'a' matches 'A' at index 3 before the 'a' at 7: the first byte equal in either case wins.
  EXPECT_EQ(::find(text, 9, 'a'), text + 3);
  // Count 3 covers only "xyz".
  EXPECT_EQ(::find(text, 3, 'a'), nullptr);
  EXPECT_EQ(::find(text, 9, 'B'), text + 4);
  EXPECT_EQ(::find(text, 9, '\0'), text + 5);  // NUL is an ordinary byte
  EXPECT_EQ(::find(text, 9, '\xE9'), text + 8);
  EXPECT_EQ(::find(text, 9, 'q'), nullptr);
  // A count of zero or less reads nothing, so a null text is allowed.
  EXPECT_EQ(::find(nullptr, 0, 'a'), nullptr);
  EXPECT_EQ(::find(nullptr, -1, 'a'), nullptr);
}

TEST(FindTest, CountedForm) {
  const std::string hello = "hello";
  struct Case {
    const char* what;
    std::size_t off, count;
    int result;
  };
  // The count limits the needle: "LX" with count 1 searches for "L" and finds it at 2. "HELLO"
  // from 1 has only four bytes left, so -1. An empty needle is found at an offset up to the size
  // (5) and not past it.
  constexpr Case kCases[] = {
      {"LO", 0, 2, 3},      {"LO", 4, 2, -1}, {"HELLO", 0, 5, 0},
      {"HELLO", 1, 5, -1},  {"L", 3, 1, 3},   {"LX", 0, 1, 2},
      {"o", 5, 1, -1},      {"o", 4, 1, 4},   {"", 0, 0, 0},
      {"", 5, 0, 5},        {"", 6, 0, -1},   {"", 99, 0, -1},
      {"hellos", 0, 6, -1}, {"x", 99, 1, -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.what << " " << c.off << " " << c.count);
    // Every case searches the same five-byte text.
    EXPECT_EQ(::find(hello, c.what, c.off, c.count), c.result);
  }
}

TEST(FindTest, CStringAndStringForms) {
  const std::string text("ab\0CD\xC9", 6);
  // The needle "cd" matches "CD" at 3.
  EXPECT_EQ(::find(text, "cd", 0), 3);
  EXPECT_EQ(::find(text, "\xE9", 0), 5);
  // The C string ends at its NUL; the std::string keeps it.
  EXPECT_EQ(::find(text, "b\0c", 0), 1);
  // The std::string needle keeps its NUL and matches "b\0C" at 1.
  EXPECT_EQ(::find(text, std::string("b\0c", 3), 0), 1);
  EXPECT_EQ(::find(text, std::string("b\0d", 3), 0), -1);
  // From 2 the only "b\0" at 1 lies behind the offset, so -1.
  EXPECT_EQ(::find(text, std::string("B\0", 2), 2), -1);
  // An empty needle at the text's size is found there, at 6.
  EXPECT_EQ(::find(text, std::string(), 6), 6);
}

TEST(FindCaseInsensitiveTest, Cases) {
  const std::string hello = "Hello world";
  EXPECT_EQ(find_case_insensitive(hello, "WORLD", 0), 6u);
  EXPECT_EQ(find_case_insensitive(hello, "WORLD", 7), npos);
  EXPECT_EQ(find_case_insensitive(hello, "", 0), 0u);
  // An empty needle is found at 10, but at 11, the size, it gives npos, unlike find, which gives
  // the size there.
  EXPECT_EQ(find_case_insensitive(hello, "", 10), 10u);
  EXPECT_EQ(find_case_insensitive(hello, "", 11), npos);
  EXPECT_EQ(find_case_insensitive(hello, "", 12), npos);
  EXPECT_EQ(find_case_insensitive(hello, "D", 11), npos);
  // A needle longer than the text gives npos.
  EXPECT_EQ(find_case_insensitive(hello, "hello world!", 0), npos);
  EXPECT_EQ(find_case_insensitive("\xE0 \xFF", "\xC0 \x9F", 0), 0u);
  EXPECT_EQ(
      find_case_insensitive(std::string("a\0b", 3), std::string("\0B", 2), 0),
      1u);
  // An empty text gives npos even for an empty needle.
  EXPECT_EQ(find_case_insensitive("", "", 0), npos);
}

// The fast scans against the definitions, over texts long enough for the
// block path and needles taken from the text with their case flipped, so
// that most searches succeed somewhere and many fail near a match.
TEST(CaseSearchTest, AgreesWithTheOracleOnRandomTexts) {
  for (const auto target : pelvane::simd::AvailableTargets()) {
  pelvane::simd::ScopedTarget forced(target);
  SCOPED_TRACE(pelvane::simd::Name(target));
  std::mt19937 rng(2024);
  // Eleven bytes with the NUL; mixed letters and upper-half bytes in both cases.
  const std::string alphabet("aAbB\xE0\xC0\xFF\x9F\xDF\x00 ", 11);
  // flip gives the byte's other case, or the byte itself when it has none.
  auto flip = [](char c) {
    const char up = case_oracle::Upper(c);
    return up == c ? case_oracle::Lower(c) : up;
  };
  for (int i = 0; i < 4000; ++i) {
    // Text lengths 0 to 89.
    std::string text(rng() % 90, ' ');
    for (char& c : text) c = alphabet[rng() % alphabet.size()];
    std::string needle;
    const std::size_t m = rng() % 20;
    // Three needles in four are cut from the text; the rest are random and mostly fail.
    if (!text.empty() && rng() % 4 != 0) {
      // substr clips at the end of the text, so a needle may be shorter than m.
      needle = text.substr(rng() % text.size(), m);
      for (char& c : needle) {
        if (rng() % 2) c = flip(c);
      }
      // A third of those end in 'b', so many searches fail at the needle's last byte after a match
      // almost completes.
      if (!needle.empty() && rng() % 3 == 0) needle.back() = 'b';
    } else {
      for (std::size_t k = 0; k < m; ++k) {
        needle += alphabet[rng() % alphabet.size()];
      }
    }
    // Offsets step by 1 to 7 and may pass the end by one, where both searches must fail.
    for (std::size_t off = 0; off <= text.size() + 1; off += 1 + rng() % 7) {
      SCOPED_TRACE(testing::PrintToString(text) + " " +
                   testing::PrintToString(needle) + " " + std::to_string(off));
      // find's int result is compared with the oracle's Find given the needle's length as its
      // count.
      ASSERT_EQ(::find(text, needle, off),
                case_oracle::Find(text, needle.data(), off, needle.size()));
      ASSERT_EQ(find_case_insensitive(text, needle, off),
                case_oracle::FindCaseInsensitive(text, needle, off));
    }
  }
  }
}

// Runs of one letter in mixed case against needles of that letter with one
// other byte: the inputs on which a scan that only filters turns quadratic.
// The answers stay the definition's, wherever the match is planted.
TEST(CaseSearchTest, LongRunsOfOneLetter) {
  std::mt19937 rng(7);
  for (const auto target : pelvane::simd::AvailableTargets()) {
    pelvane::simd::ScopedTarget forced(target);
    SCOPED_TRACE(pelvane::simd::Name(target));
    for (int iter = 0; iter < 200; ++iter) {
      // 500 to 3499 bytes, about a third of them 'A', the rest 'a'.
      std::string text(500 + rng() % 3000, 'a');
      for (char& c : text) {
        if (rng() % 3 == 0) c = 'A';
      }
      // Needles of 2 to 401 capitals with one odd byte at a random place.
      const std::size_t m = 2 + rng() % 400;
      std::string needle(m, 'A');
      needle[rng() % m] = rng() % 2 ? 'b' : '\xE0';
      if (rng() % 2 == 0) {
        std::string planted = needle;
        // The copy sets one byte to 'a' and, below, swaps the odd byte for its other case.
        planted[rng() % m] = 'a';
        // One byte differs from the needle only by case.
        for (char& c : planted) {
          if (c == '\xE0') c = '\xC0';
        }
        // The text holds at least 500 bytes and m at most 401, so the modulus is at least 99 and
        // never zero.
        text.replace(rng() % (text.size() - m), m,
                     rng() % 2 ? planted : needle);
      }
      // Offsets 0 to 99 may lie after a planted match near the front, so the search must find a
      // later one or fail.
      const std::size_t off = rng() % 100;
      ASSERT_EQ(::find(text, needle, off),
                case_oracle::Find(text, needle.data(), off, needle.size()));
      ASSERT_EQ(find_case_insensitive(text, needle, off),
                case_oracle::FindCaseInsensitive(text, needle, off));
    }
  }
}

}  // namespace
