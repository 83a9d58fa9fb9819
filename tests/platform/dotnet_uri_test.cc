/*
 * Checks Uri::EscapeDataString. The UTF-16 text is encoded as UTF-8, and each byte outside the
 * letters, digits and -._~ becomes %XX in upper-case hex. There is no limit on length, and a null
 * argument throws ArgumentNullException.
 */
#include "pelvane/platform/dotnet/uri.h"

#include <string>

#include "gtest/gtest.h"
#include "pelvane/platform/dotnet/exception.h"

namespace {

std::u16string Escape(const std::u16string& text) {
  return std::u16string(System::Uri::EscapeDataString(System::String(text)).View());
}

// Expected text from python3's urllib.parse.quote(s, safe=""), which escapes
// the UTF-8 bytes of all but RFC 3986's unreserved characters.
TEST(EscapeDataStringTest, EscapesAllButUnreservedCharacters) {
  struct Case {
    std::u16string text;
    std::u16string escaped;
  };
  const Case cases[] = {
      {u"", u""},
      {u"abc", u"abc"},
      {u"AZaz09+=", u"AZaz09%2B%3D"},
      {u"-._~", u"-._~"},
      {u"!*'()", u"%21%2A%27%28%29"},
      {u" ", u"%20"},
      {u"%", u"%25"},
      {u"a/b?c=d&e#f", u"a%2Fb%3Fc%3Dd%26e%23f"},
      {u"\u00e9", u"%C3%A9"},
      {u"\u20ac", u"%E2%82%AC"},
      {u"\U0001F600", u"%F0%9F%98%80"},
      {std::u16string(u"\u00a0\t\r\n\0\x7f", 6), u"%C2%A0%09%0D%0A%00%7F"},
  };
  // Characters of two, three and four UTF-8 bytes give two, three and four escapes each.
  for (const Case& c : cases) EXPECT_EQ(Escape(c.text), c.escaped);
}

TEST(EscapeDataStringTest, AnUnpairedSurrogateIsEscapedAsTheReplacementCharacter) {
  // A lone high surrogate is escaped as the three UTF-8 bytes of U+FFFD.
  EXPECT_EQ(Escape(u"a\xD800"), u"a%EF%BF%BD");
}

TEST(EscapeDataStringTest, HasNoLengthLimit) {
  const std::u16string long_text(100000, u' ');
  const std::u16string escaped = Escape(long_text);
  // 100000 spaces give 300000 characters, three for each space.
  EXPECT_EQ(escaped.size(), 300000u);
  EXPECT_EQ(escaped.substr(299997), u"%20");
}

TEST(EscapeDataStringTest, NullThrowsArgumentNull) {
  EXPECT_THROW(System::Uri::EscapeDataString(nullptr), System::ArgumentNullException);
}

}  // namespace
