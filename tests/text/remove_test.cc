/*
 * Checks remove, which erases every copy of one byte in place and returns the string. Also checks
 * ToSingleLine, which turns each CR into a replacement character, drops other bytes below 0x20,
 * and can then trim spaces from both ends.
 */
#include "pelvane/text/remove.h"

#include <string>

#include "gtest/gtest.h"

namespace {

TEST(RemoveTest, ErasesEveryOccurrence) {
  struct Case {
    std::string in;
    char ch;
    std::string out;
  };
  const Case kCases[] = {
      {"a-b--c", '-', "abc"},
      {"abc", '-', "abc"},
      {"", '-', ""},
      {"---", '-', ""},
      {std::string("a\0b\0", 4), '\0', "ab"},
      {"\xE9x\xE9", '\xE9', "x"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.in));
    std::string s = c.in;
    // The qualified name ::remove turns off argument-dependent lookup, which for a std::string
    // argument would also search namespace std.
    EXPECT_EQ(&::remove(s, c.ch), &s);
    EXPECT_EQ(s, c.out);
  }
}

TEST(ToSingleLineTest, Cases) {
  struct Case {
    std::string in;
    char replacement;
    bool trim;
    std::string out;
  };
  // A replacement that is itself a control byte is dropped with the rest, while 0x7F and 0x80
  // count as ordinary bytes.
  const Case kCases[] = {
      {"", ' ', true, ""},
      {"a\r\nb", ' ', false, "a b"},
      {"a\nb", ' ', false, "ab"},  // a lone LF leaves nothing
      {"  a\r\nb  ", ' ', true, "a b"},
      {"  a\r\nb  ", ' ', false, "  a b  "},
      {"a\r\nb", '\0', false, "ab"},  // a control replacement goes too
      {"a\r\nb", '\t', false, "ab"},
      {"a\rb\r", ';', false, "a;b;"},
      {std::string("a\0\x01\x1F\x7F\x80 b", 8), '|', false, "a\x7F\x80 b"},
      {"\r\n", ' ', true, ""},
      {"\t x \t", ' ', true, "x"},  // tabs removed before trimming
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.in));
    std::string s = c.in;
    ToSingleLine(s, c.replacement, c.trim);
    EXPECT_EQ(s, c.out);
  }
}

}  // namespace
