// The fast conversions against ICU's own converters and UTF-8 functions, the
// slow and obviously correct reference: every byte and every UTF-16 unit of Windows-1252, and
// random UTF-8 and UTF-16 made to hit the ill-formed cases.
#include "pelvane/platform/charset_codec.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "gtest/gtest.h"

namespace {

using pelvane::platform::Charset;

std::u16string DecodeFast(Charset charset, const std::string& bytes) {
  std::u16string units(DecodedLength(charset, bytes), u'\0');
  Decode(charset, bytes, units.data());
  std::wstring wide(units.size(), L'\0');
  Decode(charset, bytes, wide.data());
  EXPECT_EQ(std::u16string(wide.begin(), wide.end()), units) << "char16_t and wchar_t differ";
  return units;
}

std::string EncodeFast(Charset charset, const std::u16string& units) {
  std::string bytes(EncodedLength(charset, units), '\0');
  Encode(charset, units, bytes.data());
  const std::wstring wide(units.begin(), units.end());
  EXPECT_EQ(EncodedLength(charset, wide), bytes.size());
  std::string from_wide(bytes.size(), '\0');
  Encode(charset, wide, from_wide.data());
  EXPECT_EQ(from_wide, bytes) << "char16_t and wchar_t differ";
  return bytes;
}

// ICU's substitute callback skips default-ignorable code points (U+034F,
// U+200B, ...); the code page writes '?' for every code point it cannot hold,
// as Windows does without best-fit, so the reference substitutes them too.
void SubstituteEverything(const void*, UConverterFromUnicodeArgs* args, const UChar*, int32_t,
                          UChar32, UConverterCallbackReason reason, UErrorCode* status) {
  if (reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR) {
    *status = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, "?", 1, 0, status);
  }
}

class Windows1252Converter {
 public:
  Windows1252Converter() {
    UErrorCode status = U_ZERO_ERROR;
    converter_ = ucnv_open("windows-1252", &status);
    EXPECT_TRUE(U_SUCCESS(status));
    ucnv_setFromUCallBack(converter_, SubstituteEverything, nullptr, nullptr, nullptr, &status);
    EXPECT_TRUE(U_SUCCESS(status));
  }
  ~Windows1252Converter() { ucnv_close(converter_); }

  std::u16string Decode(const std::string& bytes) {
    std::u16string units(bytes.size() * 2 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(converter_, units.data(), static_cast<int32_t>(units.size()),
                                    bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    EXPECT_TRUE(U_SUCCESS(status));
    units.resize(static_cast<std::size_t>(n));
    return units;
  }

  std::string Encode(const std::u16string& units) {
    std::string bytes(units.size() * 2 + 1, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_fromUChars(converter_, bytes.data(), static_cast<int32_t>(bytes.size()),
                                      units.data(), static_cast<int32_t>(units.size()), &status);
    EXPECT_TRUE(U_SUCCESS(status));
    bytes.resize(static_cast<std::size_t>(n));
    return bytes;
  }

 private:
  UConverter* converter_ = nullptr;
};

std::u16string Utf8DecodeReference(const std::string& bytes) {
  std::u16string units(bytes.size() + 1, u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(units.data(), static_cast<int32_t>(units.size()), &length, bytes.data(),
                       static_cast<int32_t>(bytes.size()), 0xFFFD, nullptr, &status);
  EXPECT_TRUE(U_SUCCESS(status));
  units.resize(static_cast<std::size_t>(length));
  return units;
}

std::string Utf8EncodeReference(const std::u16string& units) {
  std::string bytes(units.size() * 3 + 1, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(bytes.data(), static_cast<int32_t>(bytes.size()), &length, units.data(),
                     static_cast<int32_t>(units.size()), 0xFFFD, nullptr, &status);
  EXPECT_TRUE(U_SUCCESS(status));
  bytes.resize(static_cast<std::size_t>(length));
  return bytes;
}

TEST(CharsetCodecTest, Windows1252DecodesEveryByteAsIcuDoes) {
  Windows1252Converter icu;
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(DecodeFast(Charset::kWindows1252, byte), icu.Decode(byte)) << "byte " << b;
  }
}

TEST(CharsetCodecTest, Windows1252EncodesEveryUnitAsIcuDoes) {
  Windows1252Converter icu;
  for (std::uint32_t u = 0; u <= 0xFFFF; ++u) {
    const std::u16string unit(1, static_cast<char16_t>(u));
    ASSERT_EQ(EncodeFast(Charset::kWindows1252, unit), icu.Encode(unit)) << "unit " << u;
  }
  const std::u16string pairs = u"\U0001F600x\U00010000\U0010FFFF\xD800\xD800\xDC00\xDC00";
  EXPECT_EQ(EncodeFast(Charset::kWindows1252, pairs), icu.Encode(pairs));
}

// Random text over a small alphabet of units and byte sequences that makes
// every kind of well-formed and ill-formed neighbour likely.
TEST(CharsetCodecTest, Utf8DecodesRandomBytesAsIcuDoes) {
  const std::string pieces[] = {"a",    "Z",    "\x7F", "\x80", "\xBF", "\xC0", "\xC2",
                                "\xDF", "\xE0", "\xE1", "\xED", "\xEF", "\xF0", "\xF4",
                                "\xF5", "\xFF", "\xA0", "\x9F", "\x90", "\x8F", "abcdefgh",
                                "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
  std::mt19937 random(20261216);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(0, 24);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    for (int n = length(random); n > 0; --n) bytes += pieces[pick(random)];
    ASSERT_EQ(DecodeFast(Charset::kUtf8, bytes), Utf8DecodeReference(bytes))
        << testing::PrintToString(bytes);
  }
}

TEST(CharsetCodecTest, Utf8EncodesRandomUnitsAsIcuDoes) {
  const char16_t units[] = {u'a', 0x7F, 0x80, 0x7FF, 0x800, 0xE9, 0x20AC, 0xD7FF, 0xD800,
                            0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFD, 0xFFFF, 0};
  std::mt19937 random(1216);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(units) - 1);
  std::uniform_int_distribution<int> length(0, 24);
  for (int round = 0; round < 20000; ++round) {
    std::u16string text;
    for (int n = length(random); n > 0; --n) text += units[pick(random)];
    ASSERT_EQ(EncodeFast(Charset::kUtf8, text), Utf8EncodeReference(text));
  }
}

// Mostly ASCII, so that the eight-at-a-time paths run and hand over to the
// unit-by-unit ones at every offset.
TEST(CharsetCodecTest, MostlyAsciiTextConvertsAsIcuDoes) {
  Windows1252Converter icu;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> length(0, 40);
  std::uniform_int_distribution<int> ascii(0x20, 0x7E);
  std::uniform_int_distribution<int> any_byte(0, 255);
  std::uniform_int_distribution<int> any_unit(0, 0xFFFF);
  std::bernoulli_distribution rare(0.08);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    std::u16string units;
    for (int n = length(random); n > 0; --n) {
      bytes += static_cast<char>(rare(random) ? any_byte(random) : ascii(random));
      units += static_cast<char16_t>(rare(random) ? any_unit(random) : ascii(random));
    }
    ASSERT_EQ(DecodeFast(Charset::kWindows1252, bytes), icu.Decode(bytes));
    ASSERT_EQ(DecodeFast(Charset::kUtf8, bytes), Utf8DecodeReference(bytes));
    ASSERT_EQ(EncodeFast(Charset::kWindows1252, units), icu.Encode(units));
    ASSERT_EQ(EncodeFast(Charset::kUtf8, units), Utf8EncodeReference(units));
  }
}

// The UTF-8 of wide text, from ICU: a wchar_t above 0xFFFF is no UTF-16 unit
// and pairs with nothing, so the text is encoded around it, each such element
// giving EF BF BD.
std::string WideUtf8Reference(const std::wstring& wide) {
  std::string bytes;
  std::u16string piece;
  for (const wchar_t w : wide) {
    const auto value = static_cast<std::uint32_t>(w);
    if (value > 0xFFFF) {
      bytes += Utf8EncodeReference(piece) + "\xEF\xBF\xBD";
      piece.clear();
    } else {
      piece += static_cast<char16_t>(value);
    }
  }
  return bytes + Utf8EncodeReference(piece);
}

// Encodes into a heap block of exactly the measured size, so that the
// sanitizer sees any write past the end.
std::string EncodeExactly(std::wstring_view wide) {
  const std::size_t size = EncodedLength(Charset::kUtf8, wide);
  const auto out = std::make_unique<char[]>(size);
  Encode(Charset::kUtf8, wide, out.get());
  return std::string(out.get(), size);
}

std::string EncodeExactly(std::u16string_view units) {
  const std::size_t size = EncodedLength(Charset::kUtf8, units);
  const auto out = std::make_unique<char[]>(size);
  Encode(Charset::kUtf8, units, out.get());
  return std::string(out.get(), size);
}

// ASCII runs of every length from 0 to 40 between characters of every UTF-8
// length, unpaired surrogates and elements above 0xFFFF, read from every
// offset of the buffer, so that the eight-at-a-time paths meet each kind of
// unit at each position of their blocks and hand over to the unit-by-unit
// path at every distance from the end.
TEST(CharsetCodecTest, Utf8EncodesAsciiRunsBetweenEveryKindOfUnitAsIcuDoes) {
  const std::vector<std::wstring> others = {
      {0x80},   {0xE9},   {0x7FF},  {0x800},  {0x20AC}, {0xD7FF},         {0xE000},
      {0xFFFD}, {0xFFFF}, {0xD83D, 0xDE00},   {0xDBFF, 0xDFFF},           {0xD800},
      {0xDBFF}, {0xDC00}, {0xDFFF}, {0xDC00, 0xD800}, {0x10000},        {0x110000},
      {static_cast<wchar_t>(-1)}, {static_cast<wchar_t>(0x7FFFFF41)},   {0x7F}, {0}};
  std::mt19937 random(41);
  std::uniform_int_distribution<int> ascii(0x20, 0x7E);
  std::uniform_int_distribution<std::size_t> pick(0, others.size() - 1);
  std::uniform_int_distribution<int> run(0, 40);
  for (int length = 0; length <= 40; ++length) {
    for (std::size_t kind = 0; kind < others.size(); ++kind) {
      for (int round = 0; round < 8; ++round) {
        std::wstring text;
        for (int n = length; n > 0; --n) text += static_cast<wchar_t>(ascii(random));
        text += others[kind];
        for (int more = run(random) % 4; more > 0; --more) {
          for (int n = run(random); n > 0; --n) text += static_cast<wchar_t>(ascii(random));
          text += others[pick(random)];
        }
        for (int n = run(random); n > 0; --n) text += static_cast<wchar_t>(ascii(random));
        for (std::size_t offset = 0; offset < 8 && offset <= text.size(); ++offset) {
          const std::wstring tail = text.substr(offset);
          const std::string expected = WideUtf8Reference(tail);
          ASSERT_EQ(EncodeExactly(std::wstring_view(text).substr(offset)), expected)
              << "run " << length << ", kind " << kind << ", offset " << offset;
          bool fits_utf16 = true;
          for (const wchar_t w : tail) fits_utf16 = fits_utf16 && static_cast<std::uint32_t>(w) <= 0xFFFF;
          if (fits_utf16) {
            const std::u16string units(tail.begin(), tail.end());
            ASSERT_EQ(EncodeExactly(std::u16string_view(units)), expected)
                << "run " << length << ", kind " << kind << ", offset " << offset;
          }
        }
      }
    }
  }
}

}  // namespace
