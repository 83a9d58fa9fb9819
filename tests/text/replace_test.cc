/*
 * Checks replaceall and the replace_all overloads, which replace the non-overlapping occurrences
 * of a byte string from left to right. They are checked against fixed cases, against a
 * step-by-step reference on random texts, and, under each SIMD target that can be forced, on long
 * adversarial runs. C string and CStringA forms are covered, as are empty matches, which change
 * nothing, and arguments that alias the string being changed. The single-byte replace keeps the
 * size and works on any byte, NUL included.
 */
#include "pelvane/text/replace.h"

#include <random>
#include <string>

#include "gtest/gtest.h"
#include "pelvane/platform/simd_dispatch.h"

namespace {

struct ReplaceCase {
  std::string text, match, with, result;
};

// Results from Python's str.replace, which replaces the same non-overlapping
// occurrences from left to right.
const ReplaceCase kCases[] = {
    {"aaa", "aa", "b", "ba"},
    {"abc", "b", "bb", "abbc"},
    {"xax", "x", "xx", "xxaxx"},
    {"banana", "a", "", "bnn"},
    {"banana", "an", "AN", "bANANa"},
    {"banana", "zz", "y", "banana"},
    {"aaaa", "aa", "a", "aa"},
    {"ab,cd,,ef", ",", "; ", "ab; cd; ; ef"},
    {"", "a", "b", ""},
    {"a.b.c", ".", "...", "a...b...c"},
    {"mississippi", "ss", "s", "misisippi"},
    {"mississippi", "i", "ii", "miissiissiippii"},
    {"abab", "abab", "", ""},
    {"Banana", "b", "x", "Banana"},  // exact bytes, no case folding
    {std::string("a\0b\0", 4), std::string(1, '\0'), "--", "a--b--"},
    {"\xE9t\xE9", "\xE9", "e", "ete"},
};

// Both spellings must change s in place, return it, and agree on every case.
TEST(ReplaceAllTest, StringForms) {
  for (const ReplaceCase& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.text) + " " +
                 testing::PrintToString(c.match) + " " +
                 testing::PrintToString(c.with));
    std::string s = c.text;
    EXPECT_EQ(&replaceall(s, c.match, c.with), &s);
    EXPECT_EQ(s, c.result);
    s = c.text;
    EXPECT_EQ(&::replace_all(s, c.match, c.with), &s);
    EXPECT_EQ(s, c.result);
  }
}

TEST(ReplaceAllTest, CStringAndMfcForms) {
  std::string s = "banana";
  EXPECT_EQ(&::replace_all(s, "an", "AN"), &s);
  EXPECT_EQ(s, "bANANa");

  // The CStringA form returns a new string and leaves its const argument as it was.
  const CStringA mfc("x-y-z");
  EXPECT_EQ(::replace_all(mfc, "-", "+-"), "x+-y+-z");
  EXPECT_EQ(mfc, CStringA("x-y-z"));
  // Only the text before the first NUL of the MFC string takes part.
  EXPECT_EQ(::replace_all(CStringA("a-b\0-c", 6), "-", "+"), "a+b");
}

// An empty match changes nothing in any form, rather than inserting at every position.
TEST(ReplaceAllTest, EmptyMatchLeavesTheString) {
  std::string s = "abc";
  EXPECT_EQ(replaceall(s, "", "x"), "abc");
  EXPECT_EQ(::replace_all(s, std::string(), std::string("x")), "abc");
  EXPECT_EQ(::replace_all(s, "", "x"), "abc");
  EXPECT_EQ(::replace_all(CStringA("abc"), "", "x"), "abc");
}

// The result must equal replacing with the original values; for t = "xyx", each x becomes "xyx",
// giving "xyxyxyx".
TEST(ReplaceAllTest, ArgumentsMayBeTheStringItself) {
  std::string s = "ab";
  EXPECT_EQ(::replace_all(s, s, s + s), "abab");
  std::string t = "xyx";
  EXPECT_EQ(::replace_all(t, std::string("x"), t), "xyxyxyx");
}

// The definition, step by step: find, replace, resume behind the inserted
// text. Quadratic, and plainly right.
std::string ReferenceReplace(std::string s, const std::string& match,
                             const std::string& with) {
  for (std::size_t pos = s.find(match); pos != std::string::npos;
       pos = s.find(match, pos + with.size())) {
    s.replace(pos, match.size(), with);
  }
  return s;
}

TEST(ReplaceAllTest, AgreesWithTheDefinitionOnRandomTexts) {
  std::mt19937 rng(99);
  auto random_text = [&](std::size_t max) {
    std::string s(rng() % (max + 1), ' ');
    // The literal "ab\0" holds an embedded NUL at index 2 before its terminator, so the three
    // letters are 'a', 'b' and NUL.
    for (char& c : s) c = "ab\0"[rng() % 3];
    return s;
  };
  for (int i = 0; i < 20000; ++i) {
    const std::string text = random_text(40);
    std::string match = random_text(3);
    // An empty match is left out because replace_all leaves the string as it is, while the
    // reference would insert at every position without end.
    if (match.empty()) match = "a";
    const std::string with = random_text(4);
    std::string s = text;
    ASSERT_EQ(::replace_all(s, match, with),
              ReferenceReplace(text, match, with))
        << testing::PrintToString(text) << " " << testing::PrintToString(match)
        << " " << testing::PrintToString(with);
  }
}

// Long runs of one byte with matches that nearly occur everywhere (the
// inputs on which a filtering scan turns quadratic), occurrences planted
// among them, on every target.
TEST(ReplaceAllTest, AgreesWithTheDefinitionOnLongRuns) {
  std::mt19937 rng(100);
  for (const auto target : pelvane::simd::AvailableTargets()) {
    // ScopedTarget forces one SIMD target for this pass, so each available implementation is
    // compared with the reference.
    pelvane::simd::ScopedTarget forced(target);
    SCOPED_TRACE(pelvane::simd::Name(target));
    for (int i = 0; i < 150; ++i) {
      std::string text(1000 + rng() % 3000, 'a');
      const std::size_t m = 1 + rng() % 300;
      std::string match(m, 'a');
      match[rng() % m] = 'b';
      for (int k = static_cast<int>(rng() % 4); k > 0; --k) {
        // text has at least 1000 bytes and m at most 300, so rng() % (text.size() - m) keeps the
        // planted copy inside the text.
        text.replace(rng() % (text.size() - m), m, match);
      }
      // The replacement is either up to four 'b's or a run of m to m + 4 'a's, which itself nearly
      // contains the match.
      const std::string with = rng() % 2 ? std::string(rng() % 5, 'b')
                                         : std::string(m + rng() % 5, 'a');
      std::string s = text;
      ASSERT_EQ(::replace_all(s, match, with),
                ReferenceReplace(text, match, with))
          << m << " " << with.size();
    }
  }
}

// Single-character replace and replace_all overwrite in place: the size stays 6 while each '.'
// becomes NUL and then each NUL becomes 0xE9.
TEST(ReplaceCharTest, EveryOccurrenceSizeUnchanged) {
  std::string s("a.b.\0.", 6);
  EXPECT_EQ(&::replace(s, '.', '\0'), &s);
  EXPECT_EQ(s, std::string("a\0b\0\0\0", 6));
  EXPECT_EQ(&::replace_all(s, '\0', '\xE9'), &s);
  EXPECT_EQ(s,
            "a\xE9"
            "b\xE9\xE9\xE9");
  std::string empty;
  EXPECT_EQ(::replace(empty, 'a', 'b'), "");
  std::string same = "aAa";
  EXPECT_EQ(::replace(same, 'a', 'a'), "aAa");
  EXPECT_EQ(::replace(same, 'a', 'x'), "xAx");
}

}  // namespace
