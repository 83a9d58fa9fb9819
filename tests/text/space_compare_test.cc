/*
 * Checks two equality tests on strings. cmp ignores spaces except whether each string ends with
 * one, and cmpIgnoreTrailSpaces ignores only trailing spaces. Each is checked in both argument
 * orders, so both must be symmetric, and cmp is also matched against a simple rule on random texts
 * of 'a', 'b', space and NUL.
 */
#include "pelvane/text/space_compare.h"

#include <random>
#include <string>

#include "gtest/gtest.h"

namespace {

struct CompareCase {
  const char* a;
  const char* b;
  bool equal;
};

TEST(CmpTest, Examples) {
  constexpr CompareCase kCases[] = {
      {"", "", true},        {"", " ", false},       {"a b", "ab", true},
      {" ab", "ab", true},   {"ab ", "a b  ", true}, {"ab", "ab ", false},
      {"a b ", "ab", false}, {"ab", "ac", false},    {"a\tb", "ab", false},
      {"ab", "abc", false},  {"  ", "   ", true},    {"a", "A", false},
  };
  for (const CompareCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "«" << c.a << "» «" << c.b << "»");
    EXPECT_EQ(cmp(c.a, c.b), c.equal);
    EXPECT_EQ(cmp(c.b, c.a), c.equal);
  }
}

// Equal exactly when equal with every space removed and both or neither end
// with a space.
bool CmpRule(std::string a, std::string b) {
  // The last byte is read before spaces are erased, since erasing would hide whether the original
  // ended with a space; "ab " and "ab" differ here.
  const bool a_space = !a.empty() && a.back() == ' ';
  const bool b_space = !b.empty() && b.back() == ' ';
  std::erase(a, ' ');
  std::erase(b, ' ');
  return a == b && a_space == b_space;
}

TEST(CmpTest, AgreesWithTheEquivalentRuleOnRandomTexts) {
  std::mt19937 rng(12345);
  // Building it with a length keeps the NUL as a fourth letter.
  const std::string alphabet("ab \0", 4);
  auto random_text = [&] {
    std::string s(rng() % 7, ' ');
    for (char& c : s) c = alphabet[rng() % alphabet.size()];
    return s;
  };
  int equal_pairs = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string a = random_text();
    const std::string b = random_text();
    ASSERT_EQ(cmp(a, b), CmpRule(a, b))
        << testing::PrintToString(a) << " " << testing::PrintToString(b);
    equal_pairs += CmpRule(a, b);
  }
  EXPECT_GT(equal_pairs, 100);  // the sample exercises both outcomes
}

TEST(CmpIgnoreTrailSpacesTest, Examples) {
  constexpr CompareCase kCases[] = {
      {"", "", true},        {"", "   ", true},    {"ab", "ab   ", true},
      {" ab", "ab", false},  {"a b", "ab", false}, {"ab\t", "ab", false},
      {"ab ", "ab  ", true}, {"ab", "abc", false}, {"xb", "ab", false},
  };
  for (const CompareCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "«" << c.a << "» «" << c.b << "»");
    EXPECT_EQ(cmpIgnoreTrailSpaces(c.a, c.b), c.equal);
    EXPECT_EQ(cmpIgnoreTrailSpaces(c.b, c.a), c.equal);
  }
}

// Only spaces count as trailing padding: an extra NUL makes strings differ, while a NUL before a
// trailing space is kept.
TEST(CmpIgnoreTrailSpacesTest, NulIsAnOrdinaryCharacter) {
  EXPECT_FALSE(cmpIgnoreTrailSpaces(std::string("a\0", 2), "a"));
  EXPECT_TRUE(
      cmpIgnoreTrailSpaces(std::string("a\0b ", 4), std::string("a\0b", 3)));
}

}  // namespace
