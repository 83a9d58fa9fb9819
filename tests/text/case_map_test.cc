/*
 * Checks the case maps against case_oracle's 256-entry tables: the char forms of toupper and
 * tolower, the in-place upper, makeUpper and lower, which return their argument, the copying
 * string forms, and makeLower, which changes only ASCII capitals. Block paths are run under each
 * SIMD target the machine has.
 */
#include "pelvane/text/case_map.h"

#include <random>
#include <string>

#include "gtest/gtest.h"
#include "pelvane/platform/simd_dispatch.h"
#include "tests/support/bytes.h"
#include "tests/text/case_oracle.h"

namespace {

using case_oracle::kExpectedLower;
using case_oracle::kExpectedUpper;
using pelvane_test::AllBytes;

// Byte b sits at index b of AllBytes(), so this string is the expected mapping of AllBytes().
std::string Mapped(const unsigned char (&table)[256]) {
  std::string s(256, '\0');
  for (int b = 0; b < 256; ++b) s[b] = static_cast<char>(table[b]);
  return s;
}

TEST(CaseMapTest, CharacterFormsOverEveryByte) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const char c = static_cast<char>(b);
    EXPECT_EQ(static_cast<unsigned char>(::toupper(c)), kExpectedUpper[b]);
    EXPECT_EQ(static_cast<unsigned char>(::tolower(c)), kExpectedLower[b]);
  }
}

TEST(CaseMapTest, StringFormsOverEveryByte) {
  const std::string all = AllBytes();
  const std::string upper_all = Mapped(kExpectedUpper);
  const std::string lower_all = Mapped(kExpectedLower);

  std::string s = all;
  // Comparing addresses shows the call returns its own argument, not a copy.
  EXPECT_EQ(&upper(s), &s);
  EXPECT_EQ(s, upper_all);
  s = all;
  EXPECT_EQ(&makeUpper(s), &s);
  EXPECT_EQ(s, upper_all);
  s = all;
  EXPECT_EQ(&lower(s), &s);
  EXPECT_EQ(s, lower_all);

  EXPECT_EQ(::toupper(all), upper_all);
  EXPECT_EQ(::tolower(all), lower_all);
  EXPECT_EQ(all, AllBytes());  // the copying forms leave their argument
}

// The block paths of every target, over every length and alignment, against
// the byte table.
TEST(CaseMapTest, StringFormsAgreeWithTheByteTableAtAnyLength) {
  // ScopedTarget forces the target for one pass of the loop body and is destroyed at its end.
  for (const auto target : pelvane::simd::AvailableTargets()) {
  pelvane::simd::ScopedTarget forced(target);
  SCOPED_TRACE(pelvane::simd::Name(target));
  std::mt19937 rng(3);
  // Lengths 0 to 199 cover the empty text, short tails and several whole blocks.
  for (std::size_t length = 0; length < 200; ++length) {
    std::string text(length, '\0');
    for (char& c : text) c = static_cast<char>(rng());
    // Each start drops 0 to 3 leading bytes, never more than the text holds.
    for (std::size_t start = 0; start <= 3 && start <= length; ++start) {
      std::string up = text.substr(start);
      std::string down = up;
      std::string ascii = up;
      upper(up);
      lower(down);
      makeLower(ascii);
      // Index i - start maps each result byte back to its byte in text.
      for (std::size_t i = start; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        ASSERT_EQ(static_cast<unsigned char>(up[i - start]),
                  kExpectedUpper[byte]);
        ASSERT_EQ(static_cast<unsigned char>(down[i - start]),
                  kExpectedLower[byte]);
        ASSERT_EQ(static_cast<unsigned char>(ascii[i - start]),
                  byte >= 'A' && byte <= 'Z' ? byte + 32 : byte);
      }
    }
  }
  }
}

TEST(CaseMapTest, MakeLowerChangesOnlyAsciiCapitals) {
  std::string s = AllBytes();
  EXPECT_EQ(&makeLower(s), &s);
  for (int b = 0; b < 256; ++b) {
    // Same rule over the 256 byte values in order, with the byte's index as its value.
    const int expected = b >= 'A' && b <= 'Z' ? b + 32 : b;
    EXPECT_EQ(static_cast<unsigned char>(s[b]), expected) << b;
  }
}

TEST(CaseMapTest, Examples) {
  std::string s = "\xC9t\xE9 ROMA \xDF\xFF";
  EXPECT_EQ(::tolower(s), "\xE9t\xE9 roma \xDF\xFF");
  // The copying forms leave s as it was, so makeLower below still starts from the original text.
  EXPECT_EQ(::toupper(s), "\xC9T\xC9 ROMA \xDF\x9F");
  // makeLower lowers the ASCII capitals only, leaving the upper-half bytes that tolower changed.
  EXPECT_EQ(makeLower(s), "\xC9t\xE9 roma \xDF\xFF");
  std::string empty;
  // Empty input stays empty for each in-place form.
  EXPECT_EQ(upper(empty), "");
  EXPECT_EQ(lower(empty), "");
  EXPECT_EQ(makeUpper(empty), "");
  EXPECT_EQ(makeLower(empty), "");
}

}  // namespace
