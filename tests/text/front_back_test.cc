/*
 * Checks that sfront and sback return the first and last character as a one-character string, or
 * an empty string for empty input, NUL included.
 */
#include "pelvane/text/front_back.h"

#include <string>

#include "gtest/gtest.h"

namespace {

TEST(FrontBackTest, OneCharacterOrEmpty) {
  EXPECT_EQ(sfront("xyz"), "x");
  EXPECT_EQ(sback("xyz"), "z");
  EXPECT_EQ(sfront("x"), "x");
  EXPECT_EQ(sback("x"), "x");
  EXPECT_EQ(sfront(""), "");
  EXPECT_EQ(sback(""), "");
  EXPECT_EQ(sback(std::string("a\0", 2)), std::string(1, '\0'));
}

}  // namespace
