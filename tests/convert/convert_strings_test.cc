#include "pelvane/convert/convert.h"

#include <list>
#include <string>

#include "gmock/gmock.h"
#include "gtest/gtest.h"
#include "pelvane/platform/dotnet/exception.h"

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
    EXPECT_EQ(Convert::ToCString(String(c.text)), CAtlStringA(c.ansi.c_str()));
  }
}

TEST(ToStringTest, NullGivesEmptyText) {
  EXPECT_EQ(Convert::ToString(String()), "");
  const CAtlStringA s = Convert::ToCString(String());
  EXPECT_TRUE(s.IsEmpty());
}

TEST(ToStringVectorTest, ConvertsEachElementAndNullElementsToEmpty) {
  const auto strings = System::Array<String>::New(3);
  strings[1] = String(u"x");
  strings[2] = String(u"\u00e9");
  EXPECT_THAT(Convert::ToStringVector(strings), ElementsAre("", "x", "\xE9"));
  EXPECT_THAT(Convert::ToStringVector(System::Array<String>::New(0)), ElementsAre());
  EXPECT_THROW(Convert::ToStringVector(nullptr), System::NullReferenceException);
}

TEST(ToSystemStringTest, WidensAnsiUpToTheFirstNul) {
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
    const String from_atl = Convert::ToSystemString(CAtlStringA(c.ansi.data(), static_cast<int>(c.ansi.size())));
    for (const String& s : {from_std, from_pointer, from_atl}) {
      ASSERT_FALSE(s == nullptr);  // empty text gives an empty string, not null
      EXPECT_EQ(s.View(), c.text);
    }
  }
  EXPECT_EQ(Convert::ToSystemString(CAtlStringA()).Length(), 0);
}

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
  const auto empty = Convert::ToSystemStringList({});
  ASSERT_FALSE(empty == nullptr);
  EXPECT_EQ(empty.Count(), 0);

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

}  // namespace
