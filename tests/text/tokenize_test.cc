/*
 * Checks GoToNextWord and GoToPrevWord, which read one word from a C string at an int position and
 * move that position through a reference. ReadForwards and ReadBackwards chain calls the way a
 * caller would and record each word with the position it left. The parameterized suites compare
 * whole sequences of calls, and the plain tests cover starting positions, positions outside the
 * text, embedded NULs and a NUL separator. Inputs go through ExactCopy, so a read past the
 * terminator shows up under AddressSanitizer.
 */
#include "pelvane/text/tokenize.h"

#include <climits>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "gmock/gmock.h"
#include "gtest/gtest.h"

namespace {

using ::testing::ElementsAreArray;

// A word and the position the call left.
using Step = std::pair<std::string, int>;

// `text` copied into a heap block of exactly its bytes and its NUL, so that
// AddressSanitizer reports any read behind the terminator.
std::unique_ptr<char[]> ExactCopy(const std::string& text) {
  // The size counts the terminator, so the block ends exactly on the NUL, and the copy carries any
  // embedded NULs of `text` along with it.
  auto copy = std::make_unique<char[]>(text.size() + 1);
  std::memcpy(copy.get(), text.c_str(), text.size() + 1);
  return copy;
}

// Starts at 0 and makes exactly `calls` calls, so a case can list calls past the end to check that
// the word then comes back empty and the position stays put.
std::vector<Step> ReadForwards(const std::string& text, char sep,
                               bool include_sep, int calls) {
  const auto input = ExactCopy(text);
  std::vector<Step> steps;
  int pos = 0;
  for (int i = 0; i < calls; ++i) {
    std::string word = GoToNextWord(input.get(), pos, sep, include_sep);
    steps.emplace_back(std::move(word), pos);
  }
  return steps;
}

std::vector<Step> ReadBackwards(const std::string& text, char sep, int calls) {
  const auto input = ExactCopy(text);
  std::vector<Step> steps;
  // Starts at the first NUL rather than at text.size(), so a text with embedded NULs is read only
  // up to its first terminator.
  int pos = static_cast<int>(std::strlen(input.get()));
  for (int i = 0; i < calls; ++i) {
    std::string word = GoToPrevWord(input.get(), pos, sep);
    steps.emplace_back(std::move(word), pos);
  }
  return steps;
}

// One forward run, with the separator, whether words keep their trailing separators, and the
// expected (word, position) pairs; the number of pairs sets how many calls are made.
struct ForwardCase {
  std::string text;
  char sep;
  bool include_sep;
  std::vector<Step> steps;  // from position 0, call after call

  // Names a case in test output by its quoted text, marked "words" when separators are kept.
  friend void PrintTo(const ForwardCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text) << (c.include_sep ? " words" : "");
  }
};

class GoToNextWordSequenceTest : public ::testing::TestWithParam<ForwardCase> {};

TEST_P(GoToNextWordSequenceTest, ReadsTheTextCallAfterCall) {
  const ForwardCase& c = GetParam();
  EXPECT_THAT(ReadForwards(c.text, c.sep, c.include_sep,
                           static_cast<int>(c.steps.size())),
              ElementsAreArray(c.steps));
}

// Fields mode, traced on "a,b,,c": from 0 the call gives "a" and stops at 1. It steps over that
// comma for "b" at 3, then steps to 4, where a second comma closes an empty field. Next comes "c",
// reaching the length 6, and after that every call returns empty at 6.
INSTANTIATE_TEST_SUITE_P(
    DelimitedFields, GoToNextWordSequenceTest,
    ::testing::Values(
        // The separator that closed a field is stepped over; a second one
        // right behind it closes an empty field.
        ForwardCase{"a,b,,c", ',', false,
                    {{"a", 1}, {"b", 3}, {"", 4}, {"c", 6}, {"", 6}, {"", 6}}},
        ForwardCase{",a", ',', false, {{"", 1}, {"a", 2}, {"", 2}}},
        ForwardCase{",,a", ',', false, {{"", 1}, {"a", 3}, {"", 3}}},
        ForwardCase{",,,a", ',', false, {{"", 1}, {"", 2}, {"a", 4}}},
        // A final separator is never stepped over: the position stays on it.
        ForwardCase{"a,", ',', false, {{"a", 1}, {"", 1}, {"", 1}}},
        ForwardCase{",,a,,", ',', false,
                    {{"", 1}, {"a", 3}, {"", 4}, {"", 4}}},
        ForwardCase{",", ',', false, {{"", 0}, {"", 0}}},
        ForwardCase{"", ',', false, {{"", 0}}},
        // Bytes of the upper half, as separator and as word characters.
        ForwardCase{"\xE0\xE9\xFF\xE9\xE9\x80", '\xE9', false,
                    {{"\xE0", 1}, {"\xFF", 3}, {"", 4}, {"\x80", 6}, {"", 6}}},
        ForwardCase{"x\x7F\xFF\x7F", '\xFF', false,
                    {{"x\x7F", 2}, {"\x7F", 4}, {"", 4}}}));

// Words mode skips leading separators and returns a word with the run of separators after it. So
// "ab  cd" gives "ab  " at 4, then "cd" at 6. A text made only of separators gives an empty word,
// with the position at its end.
INSTANTIATE_TEST_SUITE_P(
    WordsWithTheirSeparators, GoToNextWordSequenceTest,
    ::testing::Values(
        ForwardCase{"ab  cd", ' ', true, {{"ab  ", 4}, {"cd", 6}, {"", 6}}},
        ForwardCase{"  ab", ' ', true, {{"ab", 4}, {"", 4}}},
        ForwardCase{"   ", ' ', true, {{"", 3}, {"", 3}}},
        ForwardCase{"ab,cd,", ',', true, {{"ab,", 3}, {"cd,", 6}, {"", 6}}},
        // 0xA0 and 0x85 are word characters, not spaces.
        ForwardCase{"\xA0 \x85  \xFF", ' ', true,
                    {{"\xA0 ", 2}, {"\x85  ", 5}, {"\xFF", 6}, {"", 6}}},
        ForwardCase{"\xE9\xE9" "ab\xE9\xFF\xE9\xE9", '\xE9', true,
                    {{"ab\xE9", 5}, {"\xFF\xE9\xE9", 8}, {"", 8}}}));

// Position 2 sits on the comma of "ab,cd". In words mode the separators there are skipped, so the
// word read is "cd" rather than an empty one.
TEST(GoToNextWordTest, StartsAtAnyPosition) {
  int pos = 3;
  EXPECT_EQ(GoToNextWord("ab,cd", pos, ',', false), "cd");
  EXPECT_EQ(pos, 5);
  pos = 2;
  EXPECT_EQ(GoToNextWord("ab,cd", pos, ',', true), "cd");
  EXPECT_EQ(pos, 5);
  pos = 2;
  EXPECT_EQ(GoToNextWord("ab,,cd", pos, ',', true), "cd");
  EXPECT_EQ(pos, 6);
}

// 2 is the length of "ab", the index of its terminator, so it counts as outside too. Negative
// starts, INT_MIN included, get the same empty result, with the position left as given.
TEST(GoToNextWordTest, PositionOutsideTheTextGivesNothingAndStays) {
  const auto input = ExactCopy("ab");
  for (const bool include_sep : {false, true}) {
    for (const int start : {2, 3, 1000, INT_MAX, -1, -7, INT_MIN}) {
      int pos = start;
      EXPECT_EQ(GoToNextWord(input.get(), pos, ',', include_sep), "")
          << start;
      EXPECT_EQ(pos, start);
    }
  }
}

// ReadForwards copies all 8 bytes, the embedded NUL included, yet reading stops at index 3. From
// 4, beyond that NUL, the call counts as outside the text.
TEST(GoToNextWordTest, TextEndsAtItsFirstNul) {
  const std::string text("a,b\0c,d", 7);
  EXPECT_THAT(ReadForwards(text, ',', false, 3),
              ElementsAreArray(std::vector<Step>{{"a", 1}, {"b", 3}, {"", 3}}));
  int pos = 4;  // behind the NUL
  EXPECT_EQ(GoToNextWord(text.c_str(), pos, ',', false), "");
  EXPECT_EQ(pos, 4);
}

// A NUL separator could only match the terminator, so the word runs to the end in both modes; in
// words mode from 1 it is "b,c".
TEST(GoToNextWordTest, NulSeparatorMatchesNothing) {
  const auto input = ExactCopy("ab,c");
  int pos = 0;
  EXPECT_EQ(GoToNextWord(input.get(), pos, '\0', false), "ab,c");
  EXPECT_EQ(pos, 4);
  pos = 1;
  EXPECT_EQ(GoToNextWord(input.get(), pos, '\0', true), "b,c");
  EXPECT_EQ(pos, 4);
}

// One backward run from the length of the text, with the expected (word, position) pair after each
// call.
struct BackwardCase {
  std::string text;
  char sep;
  std::vector<Step> steps;  // from the length of the text, call after call

  friend void PrintTo(const BackwardCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text);
  }
};

class GoToPrevWordSequenceTest
    : public ::testing::TestWithParam<BackwardCase> {};

TEST_P(GoToPrevWordSequenceTest, ReadsTheTextBackwards) {
  const BackwardCase& c = GetParam();
  EXPECT_THAT(ReadBackwards(c.text, c.sep, static_cast<int>(c.steps.size())),
              ElementsAreArray(c.steps));
}

// Each call reads the word that ends at or before the position and leaves the position on the
// separator just before it, or at 0. For example, "ab,cd" from 5 gives "cd" at 2, then "ab" at 0,
// then nothing.
INSTANTIATE_TEST_SUITE_P(
    Words, GoToPrevWordSequenceTest,
    ::testing::Values(
        BackwardCase{"ab,cd", ',', {{"cd", 2}, {"ab", 0}, {"", 0}}},
        // A run of separators never gives an empty word.
        BackwardCase{"ab,,cd", ',', {{"cd", 3}, {"ab", 0}, {"", 0}}},
        BackwardCase{",ab", ',', {{"ab", 0}, {"", 0}}},
        BackwardCase{"ab,", ',', {{"ab", 0}, {"", 0}}},
        BackwardCase{",", ',', {{"", 0}}},
        BackwardCase{",,,", ',', {{"", 0}, {"", 0}}},
        BackwardCase{"a", ',', {{"a", 0}, {"", 0}}},
        BackwardCase{"", ',', {{"", 0}}},
        BackwardCase{"\xE9" "ab\xE9\xE9\xFF\x80", '\xE9',
                     {{"\xFF\x80", 4}, {"ab", 0}, {"", 0}}},
        BackwardCase{"\x80\xFF \xA0", ' ',
                     {{"\xA0", 2}, {"\x80\xFF", 0}, {"", 0}}}));

// The character at the position is the last one of the word. From 2 in "abcd" the word is "abc";
// from 3 in "ab,cd" it is "c", and the position stops on the comma at 2.
TEST(GoToPrevWordTest, CharacterAtTheStartingPositionEndsTheWord) {
  int pos = 2;
  EXPECT_EQ(GoToPrevWord("abcd", pos, ','), "abc");
  EXPECT_EQ(pos, 0);
  pos = 3;
  EXPECT_EQ(GoToPrevWord("ab,cd", pos, ','), "c");
  EXPECT_EQ(pos, 2);
  pos = 1;
  EXPECT_EQ(GoToPrevWord("ab,cd", pos, ','), "ab");
  EXPECT_EQ(pos, 0);
}

// Valid starts run from 1 to the length: 0 has nothing before it, and anything past 2 lies outside
// "ab".
TEST(GoToPrevWordTest, PositionOutsideTheTextGivesNothingAndStays) {
  const auto input = ExactCopy("ab");
  for (const int start : {0, -1, INT_MIN, 3, 1000, INT_MAX}) {
    int pos = start;
    EXPECT_EQ(GoToPrevWord(input.get(), pos, ','), "") << start;
    EXPECT_EQ(pos, start);
  }
}

// 7 lies past the first NUL at 3, so it counts as outside. From 3, the NUL's own index, the word
// is "b" and the position stops on the comma at 1.
TEST(GoToPrevWordTest, TextEndsAtItsFirstNul) {
  const std::string text("a,b\0c,d", 7);
  int pos = 7;  // behind the NUL: past the end of the text
  EXPECT_EQ(GoToPrevWord(text.c_str(), pos, ','), "");
  EXPECT_EQ(pos, 7);
  pos = 3;
  EXPECT_EQ(GoToPrevWord(text.c_str(), pos, ','), "b");
  EXPECT_EQ(pos, 1);
}

}  // namespace
