/*
 * Checks the Win32-style MultiByteToWideChar and WideCharToMultiByte against fixed tables and
 * python3-derived cases. It covers every Windows-1252 byte in both directions, one '?' for each
 * code point the code page cannot hold, UTF-8 with one U+FFFD per maximal subpart, the length -1
 * and measuring call forms, the argument combinations that must return 0, and eight threads
 * converting at once. Widen and Narrow make the measure-then-convert pair of calls a caller makes,
 * and fill the buffer with a marker first so that any element left unwritten shows up in the
 * comparison. CP_ACP is expected to behave exactly as code page 1252.
 */
#include "pelvane/platform/code_pages.h"

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "gmock/gmock.h"
#include "gtest/gtest.h"
#include "tests/support/bytes.h"

namespace {

using ::pelvane_test::AllBytes;
using ::testing::ElementsAreArray;

// Both calls, as a caller makes them: measure, then convert. Length -1 is the
// NUL-terminated form and keeps the NUL.
std::u16string Widen(UINT code_page, const std::string& bytes, int length) {
  // A null output with size 0 only measures; the returned count sizes the buffer for the second
  // call, which must return the same count.
  const int count = MultiByteToWideChar(code_page, 0, bytes.data(), length, nullptr, 0);
  // The 0x5555 fill is a marker: a unit the second call fails to write stays 0x5555 and makes the
  // comparison fail.
  std::wstring wide(static_cast<std::size_t>(count), L'\x5555');
  // A count of 0 means empty or rejected input; with a size of 0 the second call would only
  // measure again, so it is skipped.
  if (count > 0) {
    EXPECT_EQ(MultiByteToWideChar(code_page, 0, bytes.data(), length, wide.data(), count), count);
  }
  return std::u16string(wide.begin(), wide.end());
}

// Passes the explicit byte count rather than -1, so embedded NULs are converted like any other
// byte and no terminator is added.
std::u16string Widen(UINT code_page, const std::string& bytes) {
  return Widen(code_page, bytes, static_cast<int>(bytes.size()));
}

std::string Narrow(UINT code_page, const std::u16string& units) {
  // The API takes wchar_t, so the UTF-16 units are copied one per element into a wide string.
  const std::wstring wide(units.begin(), units.end());
  const int length = static_cast<int>(wide.size());
  // No default character and no used-default flag are passed; the call-forms test shows that with
  // CP_ACP either one makes the call return 0.
  const int count =
      WideCharToMultiByte(code_page, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(count), '\x55');
  if (count > 0) {
    EXPECT_EQ(WideCharToMultiByte(code_page, 0, wide.data(), length, bytes.data(), count,
                                  nullptr, nullptr),
              count);
  }
  return bytes;
}

// Bytes 0x80 to 0xFF of Windows-1252, from python3's cp1252 codec; python
// leaves 0x81 0x8D 0x8F 0x90 0x9D undefined, and Windows maps each to the C1
// control of the same value.
constexpr char16_t kWindows1252High[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// The expected string holds the 128 identity units followed by the 128 table entries, one unit per
// byte value, and CP_ACP must agree with code page 1252.
TEST(Windows1252Test, EveryByteWidensToItsCodePoint) {
  std::u16string expected;
  for (char16_t c = 0; c < 0x80; ++c) expected.push_back(c);
  expected.append(kWindows1252High, 128);
  EXPECT_EQ(Widen(CP_ACP, AllBytes()), expected);
  EXPECT_EQ(Widen(1252, AllBytes()), expected);
}

// Includes the five C1 values at 0x81, 0x8D, 0x8F, 0x90 and 0x9D, so narrowing must map those code
// points back to their own bytes.
TEST(Windows1252Test, EveryCodePointOfTheCodePageNarrowsBackToItsByte) {
  std::u16string all;
  for (char16_t c = 0; c < 0x80; ++c) all.push_back(c);
  all.append(kWindows1252High, 128);
  EXPECT_EQ(Narrow(CP_ACP, all), AllBytes());
}

// Counts are per code point: U+1F600 is two units but becomes one '?', while each unpaired or
// reversed surrogate becomes its own '?'. The embedded NUL survives because Narrow passes an
// explicit length.
TEST(Windows1252Test, WhatTheCodePageCannotHoldBecomesOneQuestionMarkPerCodePoint) {
  struct Case {
    std::u16string units;
    std::string bytes;
  };
  const Case cases[] = {
      {u"\u0141\u00f3d\u017a", "?\xF3" "d?"},  // Łódź: no best-fit Ł -> L
      {u"\uff21", "?"},                       // fullwidth A, no best-fit
      {u"\u00e9\u20ac", "\xE9\x80"},
      {u"\U0001F600", "?"},                   // one code point, two units
      {u"a\xD800" u"b", "a?b"},               // unpaired lead surrogate
      {u"a\xDC00", "a?"},                     // unpaired trail surrogate
      {u"\xDE00\xD83D", "??"},                // reversed pair
      {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(Narrow(CP_ACP, c.units), c.bytes);
}

// Expected units from python3: bytes.decode("utf-8", "replace"), whose
// substitution is one U+FFFD per maximal subpart.
TEST(Utf8Test, WidensWellFormedAndSubstitutesIllFormedInput) {
  struct Case {
    std::string bytes;
    std::u16string units;
  };
  const Case cases[] = {
      {"abc", u"abc"},
      {"\xC3\xA9", u"\u00e9"},
      {"caff\xC3\xA8 \xE2\x82\xAC", u"caff\u00e8 \u20ac"},
      {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {"\xC0\x80", u"\xFFFD\xFFFD"},                  // overlong
      {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},        // encoded surrogate
      {"\xE2\x82", u"\xFFFD"},                        // truncated
      {"\xF0\x9F\x98", u"\xFFFD"},
      {"\x80\xBF", u"\xFFFD\xFFFD"},                  // lone continuations
      {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},  // above U+10FFFF
      {"\xF5", u"\xFFFD"},
      {"\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD"},
      {"a\xFF" "b", u"a\xFFFD" u"b"},
      {"\xC3", u"\xFFFD"},
      {"\xE2\x82\xE2\x82\xAC", u"\xFFFD\u20ac"},
      {"\xF0\x9F\x98" "A", u"\xFFFD" u"A"},
      {"0123456789abcdef\xC3\xA9" "0123456789", u"0123456789abcdef\u00e9" u"0123456789"},
  };
  // The maximal-subpart rule decides the count. E2 82 followed by E2 gives one U+FFFD, and the
  // next E2 82 AC decodes to U+20AC. ED cannot be followed by A0, so ED A0 80 gives three. F4
  // cannot be followed by 90, so F4 90 80 80 gives four.
  for (const Case& c : cases) {
    EXPECT_EQ(Widen(CP_UTF8, c.bytes), c.units) << testing::PrintToString(c.bytes);
  }
}

// Expected bytes from python3: str.encode("utf-8"), with U+FFFD standing for
// each unpaired surrogate.
TEST(Utf8Test, NarrowsPairsAndSubstitutesUnpairedSurrogates) {
  struct Case {
    std::u16string units;
    std::string bytes;
  };
  const Case cases[] = {
      {u"\u00e9", "\xC3\xA9"},
      {u"caff\u00e8 \u20ac", "caff\xC3\xA8 \xE2\x82\xAC"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
      {u"\u07ff\u0800\uffff", "\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
      {u"\xD83D", "\xEF\xBF\xBD"},
      {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {u"\xD83D" u"a", "\xEF\xBF\xBD" "a"},
      {std::u16string(u"a\0", 2), std::string("a\0", 2)},
  };
  // Each unpaired surrogate narrows to EF BF BD, the UTF-8 of U+FFFD, so the reversed pair yields
  // six bytes.
  for (const Case& c : cases) EXPECT_EQ(Narrow(CP_UTF8, c.units), c.bytes);
}

TEST(Utf8Test, AWideCharAboveTheUtf16RangeIsNoCodeUnit) {
  // Each of 0x1F600 and -1 is a single wchar_t above 0xFFFF; it is not a surrogate pair and counts
  // as one unconvertible element.
  const std::wstring wide = {L'a', static_cast<wchar_t>(0x1F600), static_cast<wchar_t>(-1)};
  char out[16];
  // One byte for 'a' plus three for each of the two U+FFFD substitutions gives 7.
  ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide.data(), 3, out, sizeof out, nullptr, nullptr), 7);
  EXPECT_EQ(std::string(out, 7), "a\xEF\xBF\xBD\xEF\xBF\xBD");
  // The code page writes one '?' per unconvertible element, so the result is 3 bytes.
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, wide.data(), 3, out, sizeof out, nullptr, nullptr), 3);
  EXPECT_EQ(std::string(out, 3), "a??");
}

TEST(CallFormsTest, LengthMinusOneReadsToTheFirstNulAndCountsIt) {
  const std::string text("ab\0cd", 5);
  // Reading stops at the NUL after "ab" and the NUL itself is converted, giving 3 units; "cd" is
  // never read.
  EXPECT_EQ(Widen(CP_ACP, text, -1), std::u16string(u"ab\0", 3));
  EXPECT_EQ(Widen(CP_UTF8, "", -1), std::u16string(1, u'\0'));
  const wchar_t wide[] = L"\u00e9z";
  char out[8];
  // U+00E9 becomes C3 A9, then 'z' and the counted NUL, which makes 4 bytes.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, sizeof out, nullptr, nullptr), 4);
  EXPECT_EQ(std::string(out, 4), std::string("\xC3\xA9z\0", 4));
}

TEST(CallFormsTest, MeasuringWritesNothingAndFailuresReturnZero) {
  const char* text = "\xC3\xA9t\xC3\xA9";
  wchar_t wide[8] = {L'#', L'#', L'#', L'#', L'#', L'#', L'#', L'#'};
  // Size 0 measures: 3 units for é, t and é, and the '#' in the buffer stays untouched.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, 5, wide, 0), 3);
  EXPECT_EQ(wide[0], L'#');
  // A buffer of 2 is too small for 3 units. The call returns 0, and the check below shows nothing
  // was written.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, 5, wide, 2), 0);  // too small
  EXPECT_EQ(wide[0], L'#');
  // Each of these arguments is rejected with 0: an empty length, a length below -1, a null source,
  // a null output with a nonzero size, nonzero flags, and a code page other than 1252 or UTF-8.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, 0, nullptr, 0), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, -2, nullptr, 0), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, nullptr, -1, nullptr, 0), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, 5, nullptr, 8), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 1, text, 5, nullptr, 0), 0);  // flags
  EXPECT_EQ(MultiByteToWideChar(437, 0, text, 5, nullptr, 0), 0);     // code page

  const wchar_t* units = L"\u00e9t";
  char bytes[4] = {'#', '#', '#', '#'};
  const char question = '?';
  BOOL used = FALSE;
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, units, 2, nullptr, 0, nullptr, nullptr), 3);
  // Too small for the 3 bytes, so the call returns 0 and the buffer keeps its '#'.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, units, 2, bytes, 2, nullptr, nullptr), 0);
  EXPECT_EQ(bytes[0], '#');
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, units, 0, nullptr, 0, nullptr, nullptr), 0);
  // A default character or a used-default flag is rejected with 0, as is code page 1200.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, units, 2, nullptr, 0, &question, nullptr), 0);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, units, 2, nullptr, 0, nullptr, &used), 0);
  EXPECT_EQ(WideCharToMultiByte(1200, 0, units, 2, nullptr, 0, nullptr, nullptr), 0);
}

// Many threads converting at once, from the very first use of the tables, all
// get what one thread gets.
TEST(ConcurrencyTest, ConversionsOnManyThreadsAgree) {
  // Bytes 0x80, 0x93 and 0x94 hit table entries that differ from their byte value, so the table
  // lookups run on every thread.
  const std::string ansi = "Citt\xE0 \x80 5, perch\xE9 \x93s\xEC\x94";
  const std::string utf8 = "Citt\xC3\xA0 \xE2\x82\xAC 5 \xF0\x9F\x98\x80 \xFF";
  const std::u16string ansi_units = u"Citt\u00e0 \u20ac 5, perch\u00e9 \u201cs\u00ec\u201d";
  const std::u16string utf8_units = u"Citt\u00e0 \u20ac 5 \U0001F600 \xFFFD";
  std::vector<std::thread> threads;
  // Each thread adds only to its own slot, so no counter is written by two threads.
  std::vector<int> failures(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        failures[t] += Widen(CP_ACP, ansi) != ansi_units;
        failures[t] += Narrow(CP_ACP, ansi_units) != ansi;
        failures[t] += Widen(CP_UTF8, utf8) != utf8_units;
        // The UTF-8 input ends in a stray 0xFF, which widens to U+FFFD, so narrowing back yields
        // EF BF BD in place of that last byte.
        failures[t] += Narrow(CP_UTF8, utf8_units) != utf8.substr(0, utf8.size() - 1) + "\xEF\xBF\xBD";
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_THAT(failures, ElementsAreArray(std::vector<int>(8, 0)));
}

}  // namespace
