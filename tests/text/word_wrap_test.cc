#include "pelvane/text/word_wrap.h"

#include <climits>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

#include "gmock/gmock.h"
#include "gtest/gtest.h"
#include "pelvane/text/line_limit.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

struct WrapCase {
  std::string text;
  int max_length;
  std::vector<std::string> lines;

  friend void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text) << " in " << c.max_length;
  }
};

class ToLinesTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(ToLinesTest, WrapsAtWordBoundaries) {
  const WrapCase& c = GetParam();
  EXPECT_THAT(ToLines(c.text.c_str(), c.max_length),
              ElementsAreArray(c.lines));
}

INSTANTIATE_TEST_SUITE_P(
    TextThatFits, ToLinesTest,
    ::testing::Values(
        WrapCase{"", 10, {}},
        WrapCase{"", -1, {}},
        // Returned untouched: line breaks, leading and trailing space kept.
        WrapCase{" two\nlines \t", 12, {" two\nlines \t"}},
        WrapCase{"exactly10!", 10, {"exactly10!"}},
        // Even white space alone: a text that fits is never read as words.
        WrapCase{" \t\n ", 4, {" \t\n "}},
        // A negative length lets the whole text through.
        WrapCase{"a b c", -1, {"a b c"}}));

INSTANTIATE_TEST_SUITE_P(
    Wrapped, ToLinesTest,
    ::testing::Values(
        // The last line keeps the space after its last word.
        WrapCase{"the quick brown fox jumps", 10,
                 {"the quick", "brown fox", "jumps "}},
        WrapCase{"aaa    bbb      ccc", 10, {"aaa bbb", "ccc "}},
        WrapCase{"one\ttwo\nthree\vfour\ffive\rsix", 9,
                 {"one two", "three", "four five", "six "}},
        WrapCase{"aaaa bbbb", 4, {"aaaa", "bbbb "}},
        WrapCase{"x x x x x ", 3, {"x x", "x x", "x "}},
        WrapCase{"   \t\n  \r ", 3, {}},
        // Only the classic white space separates words.
        WrapCase{"a\x1C" "b c\xA0" "d e", 3, {"a\x1C" "b", "c\xA0" "d", "e "}},
        WrapCase{"\xE0\xA0\x85 \xFF\xFF\xFF\xFF", 4,
                 {"\xE0\xA0\x85", "\xFF\xFF\xFF\xFF "}}));

INSTANTIATE_TEST_SUITE_P(
    LongWordsCutOnce, ToLinesTest,
    ::testing::Values(
        // The cut piece holds length - 1 characters; the rest, however long,
        // begins the next line.
        WrapCase{"abcdefghijkl xy", 5, {"abcd", "efghijkl", "xy "}},
        WrapCase{"abcdefgh", 5, {"abcd", "efgh "}},
        WrapCase{"aaaa bbbbb", 4, {"aaaa", "bbb", "bb "}},
        WrapCase{"aaa bbbbbbbbbbb c", 5, {"aaa", "bbbb", "bbbbbbb", "c "}},
        WrapCase{"\xFF\xFE\xFD\xFC\xFB", 3, {"\xFF\xFE", "\xFD\xFC\xFB "}},
        // With length 1 the cut piece is empty.
        WrapCase{"a bc def", 1, {"a", "", "bc", "", "def "}},
        WrapCase{"ab cd", 1, {"", "ab", "", "cd "}}));

TEST(ToLinesTest, NullReadsAsEmpty) {
  EXPECT_THAT(ToLines(nullptr, 10), IsEmpty());
  EXPECT_THAT(ToLines(nullptr, 0), IsEmpty());
}

TEST(ToLinesTest, TextEndsAtItsFirstNul) {
  const std::string text("abc def\0ghi", 11);
  EXPECT_THAT(ToLines(text.c_str(), 8), ElementsAreArray({"abc def"}));
  EXPECT_THAT(ToLines(text.c_str(), 4), ElementsAreArray({"abc", "def "}));
}

TEST(ToLinesTest, LengthZeroCannotHoldAWord) {
  EXPECT_THROW(ToLines("a", 0), std::out_of_range);
  EXPECT_THROW(ToLines("  word  ", 0), std::out_of_range);
  // Without a word there is nothing to cut.
  EXPECT_THAT(ToLines(" \t ", 0), IsEmpty());
}

// A negative length is no limit at all, not a limit of 2 to 4 GiB that a
// text of that size would exceed (checked on the widening itself: such a
// text is too large for a test).
TEST(ToLinesTest, NegativeLengthHasNoLimit) {
  using word_wrap_internal::LineLimit;
  constexpr auto kNoLimit = std::numeric_limits<std::size_t>::max();
  EXPECT_EQ(LineLimit(-1), kNoLimit);
  EXPECT_EQ(LineLimit(INT_MIN), kNoLimit);
  EXPECT_EQ(LineLimit(0), 0u);
  EXPECT_EQ(LineLimit(INT_MAX), static_cast<std::size_t>(INT_MAX));
  EXPECT_THAT(ToLines(" a  b ", INT_MIN), ElementsAreArray({" a  b "}));
}

}  // namespace
