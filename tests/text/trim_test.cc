/*
 * Checks ltrim, rtrim and trim, which cut repeats of one character from the start, the end or both
 * ends of a text. Each row of kCases runs through the in-place char-array forms, the std::string
 * forms that return their argument, and the copying form. The last tests pin down the exact bytes
 * written and how NUL is handled.
 */
#include "pelvane/text/trim.h"

#include <cstring>
#include <string>

#include "gtest/gtest.h"

namespace {

struct TrimCase {
  const char* in;
  char ch;
  const char* left;   // after ltrim
  const char* right;  // after rtrim
  const char* both;   // after trim
};

// Rows cover empty input, input made only of `ch`, inner runs that must stay, a non-space `ch` and
// an upper-half byte as `ch`. Every `in` fits the 16-byte buffer of ArrayFormsInPlace.
constexpr TrimCase kCases[] = {
    {"", ' ', "", "", ""},
    {"   ", ' ', "", "", ""},
    {"ab", ' ', "ab", "ab", "ab"},
    {"  ab", ' ', "ab", "  ab", "ab"},
    {"a b  ", ' ', "a b  ", "a b", "a b"},
    {"a  b", ' ', "a  b", "a  b", "a  b"},
    {"  a b  ", ' ', "a b  ", "  a b", "a b"},
    {"xx-xx", 'x', "-xx", "xx-", "-"},
    {"\t a \t", ' ', "\t a \t", "\t a \t", "\t a \t"},  // only `ch` is cut
    {"\xA0\xA0z\xA0", '\xA0', "z\xA0", "\xA0\xA0z", "z"},
};

TEST(TrimTest, ArrayFormsInPlace) {
  for (const TrimCase& c : kCases) {
    SCOPED_TRACE(c.in);
    char buf[16];
    std::strcpy(buf, c.in);
    EXPECT_EQ(ltrim(buf, c.ch), buf);
    EXPECT_STREQ(buf, c.left);
    std::strcpy(buf, c.in);
    EXPECT_EQ(rtrim(buf, c.ch), buf);
    EXPECT_STREQ(buf, c.right);
    std::strcpy(buf, c.in);
    EXPECT_EQ(trim(buf, c.ch), buf);
    EXPECT_STREQ(buf, c.both);
  }
}

TEST(TrimTest, StringFormsReturnTheSameObject) {
  for (const TrimCase& c : kCases) {
    SCOPED_TRACE(c.in);
    std::string s = c.in;
    EXPECT_EQ(&ltrim(s, c.ch), &s);
    EXPECT_EQ(s, c.left);
    s = c.in;
    EXPECT_EQ(&rtrim(s, c.ch), &s);
    EXPECT_EQ(s, c.right);
    s = c.in;
    EXPECT_EQ(&trim(s, c.ch), &s);
    EXPECT_EQ(s, c.both);
  }
}

// The copying form returns the trimmed text while `in` still holds the whole input.
TEST(TrimTest, CopyingFormLeavesItsArgument) {
  for (const TrimCase& c : kCases) {
    SCOPED_TRACE(c.in);
    const char* in = c.in;
    EXPECT_EQ(trim(in, c.ch), c.both);
    EXPECT_STREQ(in, c.in);
  }
}

// From "abc  " only index 3 becomes NUL; the second space and the terminator stay, which is why
// all 6 bytes are compared.
TEST(TrimTest, RtrimWritesOneNulAndTouchesNothingElse) {
  char buf[] = "abc  ";
  rtrim(buf, ' ');
  EXPECT_EQ(std::string(buf, sizeof buf), std::string("abc\0 \0", 6));
}

// The text moves down with its terminator and leaves the old 'b' at index 3, behind the new end.
TEST(TrimTest, LtrimMovesTheTextToTheStartOfTheArray) {
  char buf[] = "--ab";
  char* p = ltrim(buf, '-');
  EXPECT_EQ(p, buf);
  EXPECT_EQ(std::string(buf, sizeof buf), std::string("ab\0b\0", 5));
}

TEST(TrimTest, NulCharacter) {
  // An array ends at its NUL, so there is nothing of NUL to trim.
  char buf[] = "ab";
  EXPECT_STREQ(ltrim(buf, '\0'), "ab");
  EXPECT_STREQ(rtrim(buf, '\0'), "ab");
  // Inside a std::string, NUL is an ordinary character.
  std::string s("\0\0a\0b\0", 6);
  EXPECT_EQ(ltrim(s, '\0'), std::string("a\0b\0", 4));
  EXPECT_EQ(rtrim(s, '\0'), std::string("a\0b", 3));
  std::string only_nuls(3, '\0');
  EXPECT_EQ(trim(only_nuls, '\0'), "");
}

}  // namespace
