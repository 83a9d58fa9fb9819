/*
 * Checks that split cuts text into fields at each delimiter byte. Empty fields between and before
 * delimiters are kept, a final delimiter opens no field, and every byte, NUL included, is treated
 * as ordinary.
 */
#include "pelvane/text/split.h"

#include <ostream>
#include <string>
#include <vector>

#include "gmock/gmock.h"
#include "gtest/gtest.h"

namespace {

using ::testing::ElementsAreArray;

struct SplitCase {
  std::string text;
  char delimiter;
  std::vector<std::string> fields;

  // PrintTo makes gtest show a failing case as its quoted text instead of raw struct bytes.
  friend void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text);
  }
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, CutsAtEveryDelimiter) {
  const SplitCase& c = GetParam();
  EXPECT_THAT(split(c.text, c.delimiter), ElementsAreArray(c.fields));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SplitTest,
    ::testing::Values(
        SplitCase{"", ',', {}},
        SplitCase{"a", ',', {"a"}},
        SplitCase{"a,b,c", ',', {"a", "b", "c"}},
        SplitCase{"a,,b", ',', {"a", "", "b"}},
        SplitCase{",a", ',', {"", "a"}},
        // A delimiter at the very end opens no field.
        SplitCase{"a,", ',', {"a"}},
        SplitCase{",", ',', {""}},
        SplitCase{",,", ',', {"", ""}}));

// The delimiter 0xE9 is matched as a single byte, so 0xFF and 0x80 beside it stay together in one
// field.
INSTANTIATE_TEST_SUITE_P(
    AnyByte, SplitTest,
    ::testing::Values(
        SplitCase{"\xE9" "a\xE9\xE9\xFF\x80\xE9", '\xE9',
                  {"", "a", "", "\xFF\x80"}},
        // The text is taken by its size: NUL is an ordinary character.
        SplitCase{std::string("a\0b\0\0", 5), '\0', {"a", "b", ""}},
        SplitCase{std::string("a\0b,c", 5), ',',
                  {std::string("a\0b", 3), "c"}},
        SplitCase{"ab", '\0', {"ab"}}));

}  // namespace
