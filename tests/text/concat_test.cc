#include "pelvane/text/concat.h"

#include <string>

#include "gtest/gtest.h"

namespace {

TEST(ConcatTest, AppendsUpToTheNullPointer) {
  EXPECT_EQ(concat("a", "", "b", nullptr), "ab");
  EXPECT_EQ(concat("a", nullptr), "a");
  EXPECT_EQ(concat("", nullptr), "");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"  // the sentinel is not last here on purpose
  EXPECT_EQ(concat("x", "y", nullptr, "never read"), "xy");
#pragma GCC diagnostic pop
  EXPECT_EQ(concat("\xC9t\xE9", " ", "fin", nullptr), "\xC9t\xE9 fin");
}

TEST(ConcatTest, LongResults) {
  const std::string part(150, 'p');
  const std::string result = concat(part.c_str(), part.c_str(), nullptr);
  EXPECT_EQ(result, part + part);
}

}  // namespace
