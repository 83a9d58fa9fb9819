/*
 * Checks the blank predicates against one table whose three columns give the answer for spaces
 * only, for spaces and tabs, and for any C whitespace, each function being held to the column its
 * field comment names.
 */
#include "pelvane/text/blank.h"

#include <string>

#include "gtest/gtest.h"

namespace {

struct BlankCase {
  std::string text;
  bool spaces_only;  // allblanks
  bool spaces_tabs;  // is_blank, IsBlankOrEmpty, the MFC overload
  bool whitespace;   // IsNullOrWhiteSpace over std::string
};

const BlankCase kCases[] = {
    {"", true, true, true},
    {"   ", true, true, true},
    {" \t", false, true, true},
    {"\t", false, true, true},
    {"\r", false, false, true},
    {" \n ", false, false, true},
    {"\v\f\r\n\t ", false, false, true},
    {" a ", false, false, false},
    {"\xA0", false, false, false},  // no-break space of Windows-1252
    {"\x85", false, false, false},
    {"\x1C", false, false, false},
    {"\x0E", false, false, false},
};

TEST(BlankTest, EachSetOverStdString) {
  for (const BlankCase& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(allblanks(c.text.c_str()), c.spaces_only);
    EXPECT_EQ(is_blank(c.text), c.spaces_tabs);
    EXPECT_EQ(IsBlankOrEmpty(c.text), c.spaces_tabs);
    EXPECT_EQ(IsNullOrWhiteSpace(c.text), c.whitespace);
    // The CStringA overload follows the spaces-and-tabs column, so "\r" is whitespace for the
    // std::string form but not for this one.
    EXPECT_EQ(IsNullOrWhiteSpace(CStringA(c.text.c_str())), c.spaces_tabs);
  }
}

TEST(BlankTest, NulInsideAStdStringIsNotBlank) {
  // The explicit length keeps the NUL, which belongs to none of the sets.
  const std::string with_nul(" \0 ", 3);
  EXPECT_FALSE(is_blank(with_nul));
  EXPECT_FALSE(IsNullOrWhiteSpace(with_nul));
}

TEST(BlankTest, MfcStringIsReadUpToItsFirstNul) {
  // CStringA stops at its first NUL, so " \0x" is read as " ", and "\0\r" as empty.
  EXPECT_TRUE(IsNullOrWhiteSpace(CStringA(" \0x", 3)));
  EXPECT_TRUE(IsNullOrWhiteSpace(CStringA("\0\r", 2)));
  EXPECT_TRUE(IsNullOrWhiteSpace(CStringA()));
}

TEST(BlankTest, LiteralPicksTheStdStringOverload) {
  // A string literal resolves to the std::string overload, so "\r\n" counts as whitespace here.
  EXPECT_TRUE(IsNullOrWhiteSpace("\r\n"));
}

}  // namespace
