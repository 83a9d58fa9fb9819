/*
 * Tests the Convert string helpers: a managed System::String narrowed to ANSI text as std::string
 * or CAtlStringA, ANSI text widened back to a String, a char turned into its code in decimal,
 * whole arrays and lists converted element by element, and ANSI text escaped for a URI. Most tests
 * run a table of cases through each overload in turn. The last test checks the one-pass URI
 * escaper against the longer chain of ToSystemString, Uri::EscapeDataString and ToString over
 * random input.
 */
#include "pelvane/convert/convert.h"

#include <list>
#include <random>
#include <string>

#include "gmock/gmock.h"
#include "gtest/gtest.h"
#include "pelvane/platform/dotnet/exception.h"
#include "pelvane/platform/dotnet/uri.h"

namespace {

using ::testing::ElementsAre;
using System::String;

TEST(ToStringTest, NarrowsToAnsiUpToTheFirstNul) {
  struct Case {
    std::u16string text;
    std::string ansi;
  };
  const Case cases[] = {
      {u"", ""},
      {u"abc", "abc"},
      {u"caff\u00e8 \u20ac", "caff\xE8 \x80"},  // python3: .encode("cp1252")
      {std::u16string(u"ab\0cd", 5), "ab"},
      {u"\u0141\U0001F600\xD800", "???"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Convert::ToString(String(c.text)), c.ansi);
    // The ATL string is built from c_str(), which stops at the NUL, so the embedded-NUL case also
    // compares against "ab".
    EXPECT_EQ(Convert::ToCString(String(c.text)), CAtlStringA(c.ansi.c_str()));
  }
}

// A null String is not an error here: both forms give empty text.
TEST(ToStringTest, NullGivesEmptyText) {
  EXPECT_EQ(Convert::ToString(String()), "");
  const CAtlStringA s = Convert::ToCString(String());
  EXPECT_TRUE(s.IsEmpty());
}

TEST(ToStringVectorTest, ConvertsEachElementAndNullElementsToEmpty) {
  // Element 0 is left null and must come out as "", while the null array at the end throws
  // instead.
  const auto strings = System::Array<String>::New(3);
  strings[1] = String(u"x");
  strings[2] = String(u"\u00e9");
  EXPECT_THAT(Convert::ToStringVector(strings), ElementsAre("", "x", "\xE9"));
  EXPECT_THAT(Convert::ToStringVector(System::Array<String>::New(0)), ElementsAre());
  EXPECT_THROW(Convert::ToStringVector(nullptr), System::NullReferenceException);
}

TEST(ToSystemStringTest, WidensAnsiUpToTheFirstNul) {
  // A null char pointer gives a null String, unlike empty text, which gives a non-null empty
  // String.
  EXPECT_TRUE(Convert::ToSystemString(static_cast<const char*>(nullptr)) == nullptr);

  struct Case {
    std::string ansi;
    std::u16string text;
  };
  const Case cases[] = {
      {"", u""},
      {"caff\xE8 \x80\x81", u"caff\u00e8 \u20ac\u0081"},  // python3: .decode("cp1252")
      {std::string("ab\0cd", 5), u"ab"},
  };
  for (const Case& c : cases) {
    const String from_std = Convert::ToSystemString(c.ansi);
    const String from_pointer = Convert::ToSystemString(c.ansi.c_str());
    // The explicit length keeps any embedded NUL inside the ATL string, yet the result still stops
    // at it, as the other two overloads do.
    const String from_atl = Convert::ToSystemString(CAtlStringA(c.ansi.data(), static_cast<int>(c.ansi.size())));
    for (const String& s : {from_std, from_pointer, from_atl}) {
      ASSERT_FALSE(s == nullptr);  // empty text gives an empty string, not null
      EXPECT_EQ(s.View(), c.text);
    }
  }
  EXPECT_EQ(Convert::ToSystemString(CAtlStringA()).Length(), 0);
}

// The char is widened as a signed number, not as a character, so these expectations assume a
// signed char. For example '\xE9' is 233 - 256 = -23.
TEST(ToSystemStringTest, ACharGivesItsSignedCodeInDecimal) {
  struct Case {
    char ch;
    std::u16string text;
  };
  const Case cases[] = {
      {'A', u"65"}, {'\0', u"0"}, {'\x7F', u"127"}, {'\xE9', u"-23"}, {'\x80', u"-128"},
      {'\xFF', u"-1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Convert::ToSystemString(c.ch).View(), c.text);
}

TEST(ToSystemStringListTest, ConvertsEachElementInOrder) {
  // Converting an empty list still gives a non-null list with no elements.
  const auto empty = Convert::ToSystemStringList({});
  ASSERT_FALSE(empty == nullptr);
  EXPECT_EQ(empty.Count(), 0);

  // The last element is cut at its NUL and becomes "x".
  const auto list = Convert::ToSystemStringList({"b", "", "caff\xE8", std::string("x\0y", 3)});
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list[0].View(), u"b");
  EXPECT_EQ(list[1].View(), u"");
  EXPECT_EQ(list[2].View(), u"caff\u00e8");
  EXPECT_EQ(list[3].View(), u"x");
}

// Expected text from python3: urllib.parse.quote(s.decode("cp1252"), safe="").
TEST(ToUriStringTest, EscapesTheUtf8OfTheTextUpToTheFirstNul) {
  struct Case {
    std::string ansi;
    std::string escaped;
  };
  // Only letters, digits and -._~ pass through. Every other byte is first mapped to its character
  // and then escaped as UTF-8, so 0xE8 gives two escapes (%C3%A8) and 0x80 gives three.
  const Case cases[] = {
      {"", ""},
      {"abc-._~", "abc-._~"},
      {"caff\xE8 50%", "caff%C3%A8%2050%25"},
      {"!*'()", "%21%2A%27%28%29"},
      {"\x80\x81", "%E2%82%AC%C2%81"},
      {"a=1&b=2", "a%3D1%26b%3D2"},
      {std::string("a b\0c", 5), "a%20b"},
  };
  for (const Case& c : cases) EXPECT_EQ(Convert::ToUriString(c.ansi), c.escaped);
}

// Bytes 0x80 to 0xFF, expected text from python3:
//   urllib.parse.quote(s, safe="") of the bytes decoded as cp1252, with
//   0x81 0x8D 0x8F 0x90 0x9D (which python leaves undefined) as U+0081 ...
TEST(ToUriStringTest, EscapesEveryByteAboveAscii) {
  std::string ansi;
  // This builds the bytes 0x80 to 0xFF in ascending order, so the expected string is each byte's
  // escaped UTF-8, one after another.
  for (int byte = 0x80; byte < 0x100; ++byte) ansi.push_back(static_cast<char>(byte));
  EXPECT_EQ(Convert::ToUriString(ansi),
      "%E2%82%AC%C2%81%E2%80%9A%C6%92%E2%80%9E%E2%80%A6%E2%80%A0%E2%80%A1%CB%86%E2%80%B0%C5"
      "%A0%E2%80%B9%C5%92%C2%8D%C5%BD%C2%8F%C2%90%E2%80%98%E2%80%99%E2%80%9C%E2%80%9D%E2%80"
      "%A2%E2%80%93%E2%80%94%CB%9C%E2%84%A2%C5%A1%E2%80%BA%C5%93%C2%9D%C5%BE%C5%B8%C2%A0%C2"
      "%A1%C2%A2%C2%A3%C2%A4%C2%A5%C2%A6%C2%A7%C2%A8%C2%A9%C2%AA%C2%AB%C2%AC%C2%AD%C2%AE%C2"
      "%AF%C2%B0%C2%B1%C2%B2%C2%B3%C2%B4%C2%B5%C2%B6%C2%B7%C2%B8%C2%B9%C2%BA%C2%BB%C2%BC%C2"
      "%BD%C2%BE%C2%BF%C3%80%C3%81%C3%82%C3%83%C3%84%C3%85%C3%86%C3%87%C3%88%C3%89%C3%8A%C3"
      "%8B%C3%8C%C3%8D%C3%8E%C3%8F%C3%90%C3%91%C3%92%C3%93%C3%94%C3%95%C3%96%C3%97%C3%98%C3"
      "%99%C3%9A%C3%9B%C3%9C%C3%9D%C3%9E%C3%9F%C3%A0%C3%A1%C3%A2%C3%A3%C3%A4%C3%A5%C3%A6%C3"
      "%A7%C3%A8%C3%A9%C3%AA%C3%AB%C3%AC%C3%AD%C3%AE%C3%AF%C3%B0%C3%B1%C3%B2%C3%B3%C3%B4%C3"
      "%B5%C3%B6%C3%B7%C3%B8%C3%B9%C3%BA%C3%BB%C3%BC%C3%BD%C3%BE%C3%BF");
}

// The one pass over the bytes gives what the chain through the managed
// string gives, for random text of every length with every byte value, the
// 16-byte moves of the escaper meeting the end of the result at every place.
TEST(ToUriStringTest, AgreesWithTheChainThroughTheManagedString) {
  // The fixed seed makes each run draw the same 2000 inputs.
  std::mt19937 random(17);
  for (int round = 0; round < 2000; ++round) {
    // Lengths cycle through 0 to 79 as the round number advances.
    std::string ansi(static_cast<std::size_t>(round % 80), '\0');
    // About one byte in four takes any value, NUL included, so both paths must also agree on where
    // the text stops. The rest are lowercase letters.
    for (char& c : ansi) c = static_cast<char>(random() % 4 == 0 ? random() : 'a' + random() % 26);
    const std::string chained =
        Convert::ToString(System::Uri::EscapeDataString(Convert::ToSystemString(ansi)));
    // On failure the message prints the input bytes.
    ASSERT_EQ(Convert::ToUriString(ansi), chained) << testing::PrintToString(ansi);
  }
}

}  // namespace
