/*
 * Checks the code-page conversions of Convert, with CP_ACP taken to be Windows-1252. ANSI or UTF-8
 * bytes are widened to UTF-16, stopping at the first NUL and keeping a terminating NUL, and UTF-16
 * is narrowed back with every unit kept and no terminator added. Expected values come from the
 * stated python3 codecs. NarrowInPieces is checked to give the same result at any piece size, and
 * the members are run at once on several threads to check that they agree.
 */
#include "pelvane/convert/convert.h"

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "pelvane/convert/wide_pieces.h"
#include "gtest/gtest.h"
#include "pelvane/platform/code_pages.h"

namespace {

// UTF-16 units as a std::wstring, one element each.
std::wstring Wide(std::u16string_view units) { return std::wstring(units.begin(), units.end()); }

// Expected units from python3: bytes.decode("cp1252") (0x81 widens to U+0081,
// as on Windows), and the terminating NUL the conversion keeps.
TEST(AnsiToUtf16Test, WidensUpToTheFirstNulAndKeepsTheNul) {
  struct Case {
    std::string ansi;
    std::u16string units;
  };
  const Case cases[] = {
      {"", std::u16string(1, u'\0')},
      {"abc", std::u16string(u"abc\0", 4)},
      {"caff\xE8 \x80\x81", std::u16string(u"caff\u00e8 \u20ac\u0081\0", 9)},
      {std::string("ab\0cd", 5), std::u16string(u"ab\0", 3)},
  };
  // ansi_to_utf16 and ansi_to_unicode must give identical results on every case.
  for (const Case& c : cases) {
    EXPECT_EQ(Convert::ansi_to_utf16(c.ansi), Wide(c.units));
    EXPECT_EQ(Convert::ansi_to_unicode(c.ansi), Wide(c.units));
  }
}

// Expected units from python3: bytes.decode("utf-8", "replace").
TEST(Utf8ToUnicodeTest, WidensUpToTheFirstNulAndKeepsTheNul) {
  struct Case {
    std::string utf8;
    std::u16string units;
  };
  const Case cases[] = {
      {"", std::u16string(1, u'\0')},
      {"\xC3\xA9", std::u16string(u"\u00e9\0", 2)},
      {"\xF0\x9F\x98\x80", std::u16string(u"\xD83D\xDE00\0", 3)},
      {"caff\xC3\xA8 \xE2\x82\xAC", std::u16string(u"caff\u00e8 \u20ac\0", 8)},
      {"\xC3", std::u16string(u"\xFFFD\0", 2)},
      {"a\xED\xA0\x80z", std::u16string(u"a\xFFFD\xFFFD\xFFFDz\0", 6)},
      {std::string("\xC3\xA9\0\xC3\xA9", 5), std::u16string(u"\u00e9\0", 2)},
  };
  for (const Case& c : cases) EXPECT_EQ(Convert::utf8_to_unicode(c.utf8), Wide(c.units));
}

// Expected bytes from python3: str.encode("utf-8"), U+FFFD standing for each
// unpaired surrogate.
TEST(UnicodeToUtf8Test, NarrowsEveryUnitWithoutATerminator) {
  struct Case {
    std::u16string units;
    std::string utf8;
  };
  const Case cases[] = {
      {u"", ""},
      {u"\u00e9", "\xC3\xA9"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {u"\xD83D", "\xEF\xBF\xBD"},
      {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {std::u16string(u"a\0b\0", 4), std::string("a\0b\0", 4)},
  };
  for (const Case& c : cases) EXPECT_EQ(Convert::unicode_to_utf8(Wide(c.units)), c.utf8);
}

// Expected bytes from python3: str.encode("cp1252", "replace").
TEST(UnicodeToAnsiTest, NarrowsEveryUnitWithQuestionMarks) {
  struct Case {
    std::u16string units;
    std::string ansi;
  };
  const Case cases[] = {
      {u"", ""},
      {u"caff\u00e8 \u20ac", "caff\xE8 \x80"},
      {u"\u0141\u00f3d\u017a", "?\xF3" "d?"},
      {u"\U0001F600", "?"},
      {std::u16string(u"x\0", 2), std::string("x\0", 2)},
  };
  for (const Case& c : cases) EXPECT_EQ(Convert::unicode_to_ansi(Wide(c.units)), c.ansi);
}

TEST(RoundTripTest, TheKeptNulBecomesAZeroByte) {
  // The NUL kept by widening is carried through the narrowing as a trailing zero byte.
  EXPECT_EQ(Convert::unicode_to_ansi(Convert::ansi_to_utf16("abc")), std::string("abc\0", 4));
  EXPECT_EQ(Convert::unicode_to_utf8(Convert::utf8_to_unicode("\xC3\xA9")),
            std::string("\xC3\xA9\0", 3));
}

// Long text goes through in pieces; cutting it anywhere but inside a
// surrogate pair gives what one call gives.
TEST(NarrowInPiecesTest, PiecesNeverSplitASurrogatePair) {
  using pelvane::convert_internal::NarrowInPieces;
  // Units are drawn independently, so pairs are often broken or reversed and NULs appear anywhere.
  // Splitting must not change how these are narrowed.
  const char16_t units[] = {u'a', 0xE9, 0x20AC, 0xD83D, 0xDE00, 0xD800, 0xDC00, 0};
  std::mt19937 random(99);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(units) - 1);
  for (int round = 0; round < 2000; ++round) {
    std::wstring text;
    for (int n = round % 17; n > 0; --n) text += static_cast<wchar_t>(units[pick(random)]);
    for (const UINT code_page : {CP_UTF8, CP_ACP}) {
      const std::string whole = NarrowInPieces(code_page, text);
      for (std::size_t piece = 2; piece <= 5; ++piece) {
        // Piece sizes 2 to 5 must all match the result with no piece size given.
        ASSERT_EQ(NarrowInPieces(code_page, text, piece), whole);
      }
    }
  }
  // With pieces of 2 units, a cut after 2 would fall inside the pair. The output is still one
  // 4-byte sequence, not two replacements.
  EXPECT_EQ(NarrowInPieces(CP_UTF8, Wide(u"a\U0001F600"), 2), "a\xF0\x9F\x98\x80");
}

TEST(ConcurrencyTest, MembersAgreeOnManyThreads) {
  const std::string ansi = "Perch\xE9 \x80 costa pi\xF9?";
  const std::string utf8 = "Perch\xC3\xA9 \xE2\x82\xAC costa pi\xC3\xB9?";
  // 19 characters plus the NUL that widening keeps makes 20 units.
  const std::wstring expected = Wide(std::u16string(u"Perch\u00e9 \u20ac costa pi\u00f9?\0", 20));
  std::vector<int> failures(8, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    // Each thread adds only to its own slot in failures, so the counters need no locking. The join
    // below orders those writes before the final comparison.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 300; ++i) {
        const std::wstring from_ansi = Convert::ansi_to_utf16(ansi);
        const std::wstring from_utf8 = Convert::utf8_to_unicode(utf8);
        failures[t] += from_ansi != expected || from_utf8 != expected;
        // Narrowing keeps the widened NUL, hence the appended zero byte.
        failures[t] += Convert::unicode_to_utf8(from_ansi) != utf8 + '\0';
        failures[t] += Convert::unicode_to_ansi(from_utf8) != ansi + '\0';
        failures[t] += Convert::ToString(Convert::ToSystemString(ansi)) != ansi;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(8, 0));
}

}  // namespace
