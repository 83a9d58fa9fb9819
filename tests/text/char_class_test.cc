#include "pelvane/text/char_class.h"

#include <string_view>

#include "gtest/gtest.h"

namespace {

// One class per byte value 0x00-0xFF: 'c' control, 'L' ASCII letter,
// 'D' ASCII digit, '.' none of them. Written from Python's `string` module.
constexpr std::string_view kClasses =
    "cccccccccccccccccccccccccccccccc"   // 0x00
    "................DDDDDDDDDD......"   // 0x20
    ".LLLLLLLLLLLLLLLLLLLLLLLLLL....."   // 0x40
    ".LLLLLLLLLLLLLLLLLLLLLLLLLL....."   // 0x60
    "................................"   // 0x80
    "................................"   // 0xA0
    "................................"   // 0xC0
    "................................";  // 0xE0

static_assert(kClasses.size() == 256);

TEST(CharClassTest, EveryByteValue) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const char cls = kClasses[b];
    SCOPED_TRACE(b);
    EXPECT_EQ(IsCharacterControl(c), cls == 'c');
    EXPECT_EQ(IsLetter(c), cls == 'L' ? 1 : 0);
    EXPECT_EQ(IsDigit(c), cls == 'D' ? 1 : 0);
    EXPECT_EQ(IsLetterOrDigit(c), cls == 'L' || cls == 'D' ? 1 : 0);
  }
}

TEST(CharClassTest, BoundariesAndUpperHalf) {
  EXPECT_TRUE(IsCharacterControl('\0'));
  EXPECT_TRUE(IsCharacterControl('\x1F'));
  EXPECT_FALSE(IsCharacterControl(' '));
  EXPECT_FALSE(IsCharacterControl('\x7F'));
  EXPECT_FALSE(IsCharacterControl('\x80'));
  EXPECT_EQ(IsDigit('/'), 0);
  EXPECT_EQ(IsDigit(':'), 0);
  EXPECT_EQ(IsLetter('@'), 0);
  EXPECT_EQ(IsLetter('['), 0);
  EXPECT_EQ(IsLetter('`'), 0);
  EXPECT_EQ(IsLetter('{'), 0);
  // Windows-1252 accented letters are not letters here.
  EXPECT_EQ(IsLetter('\xC9'), 0);
  EXPECT_EQ(IsLetterOrDigit('\xE9'), 0);
}

// Usable in constant expressions, so callers may build tables from them.
static_assert(IsLetterOrDigit('z') == 1 && IsLetterOrDigit('\xFA') == 0);

}  // namespace
