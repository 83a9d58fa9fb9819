/*
 * Tests concat, which appends its C string arguments in order until the first null pointer and
 * returns the joined std::string.
 */
#include "pelvane/text/concat.h"

#include <string>

#include "gtest/gtest.h"

namespace {

TEST(ConcatTest, AppendsUpToTheNullPointer) {
  EXPECT_EQ(concat("a", "", "b", nullptr), "ab");
  EXPECT_EQ(concat("a", nullptr), "a");
  EXPECT_EQ(concat("", nullptr), "");
  // The null pointer is not the last argument here on purpose.
#pragma GCC diagnostic push
#ifdef __clang__
#pragma GCC diagnostic ignored "-Wsentinel"
#else
#pragma GCC diagnostic ignored "-Wformat"
#endif
  EXPECT_EQ(concat("x", "y", nullptr, "never read"), "xy");
#pragma GCC diagnostic pop
  EXPECT_EQ(concat("\xC9t\xE9", " ", "fin", nullptr), "\xC9t\xE9 fin");
}

TEST(ConcatTest, LongResults) {
  const std::string part(150, 'p');
  // Two 150-byte parts give a 300-byte result.
  const std::string result = concat(part.c_str(), part.c_str(), nullptr);
  EXPECT_EQ(result, part + part);
}

}  // namespace
