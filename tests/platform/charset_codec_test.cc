// The fast conversions against ICU's own converters and UTF-8 functions, and
// against the slow references of charset_reference.h: every byte and every
// UTF-16 unit of Windows-1252, random UTF-8 and UTF-16 made to hit the
// ill-formed cases, and every kind of sequence at every place around the
// edges of the SIMD blocks. Every test runs once per SIMD target the machine
// has.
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
#include "pelvane/platform/charset_reference.h"
#include "tests/support/simd_targets.h"

namespace {

using pelvane::platform::Charset;
namespace reference = pelvane::platform::reference;

class CharsetCodecTest : public pelvane_test::EverySimdTarget {};
PELVANE_INSTANTIATE_FOR_EVERY_SIMD_TARGET(CharsetCodecTest);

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

TEST_P(CharsetCodecTest, Windows1252DecodesEveryByteAsIcuDoes) {
  Windows1252Converter icu;
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(DecodeFast(Charset::kWindows1252, byte), icu.Decode(byte)) << "byte " << b;
  }
}

TEST_P(CharsetCodecTest, Windows1252EncodesEveryUnitAsIcuDoes) {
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
TEST_P(CharsetCodecTest, Utf8DecodesRandomBytesAsIcuDoes) {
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

TEST_P(CharsetCodecTest, Utf8EncodesRandomUnitsAsIcuDoes) {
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
TEST_P(CharsetCodecTest, MostlyAsciiTextConvertsAsIcuDoes) {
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
TEST_P(CharsetCodecTest, Utf8EncodesAsciiRunsBetweenEveryKindOfUnitAsIcuDoes) {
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

namespace {

// Conversions into heap blocks of exactly the measured size, so that the
// sanitizer sees any write past the end, for both unit types.
template <typename Unit>
std::u16string DecodeInto(Charset charset, std::string_view bytes) {
  const std::size_t size = DecodedLength(charset, bytes);
  const auto out = std::make_unique<Unit[]>(size);
  Decode(charset, bytes, out.get());
  return std::u16string(out.get(), out.get() + size);
}

std::u16string DecodeBoth(Charset charset, std::string_view bytes) {
  const std::u16string units = DecodeInto<char16_t>(charset, bytes);
  EXPECT_EQ(DecodeInto<wchar_t>(charset, bytes), units) << "char16_t and wchar_t differ";
  return units;
}

template <typename Unit>
std::string EncodeInto(Charset charset, std::basic_string_view<Unit> units) {
  const std::size_t size = EncodedLength(charset, units);
  const auto out = std::make_unique<char[]>(size);
  Encode(charset, units, out.get());
  return std::string(out.get(), size);
}

// Fillers around the sequence under test: ASCII, two-byte and three-byte
// text, so that it meets both the ASCII runs and the inline decoders.
const std::string kFillers[] = {"a", "\xC3\xA9", "\xE2\x82\xAC"};

std::string Filler(const std::string& unit, std::size_t bytes) {
  std::string text;
  while (text.size() + unit.size() <= bytes) text += unit;
  while (text.size() < bytes) text += 'z';
  return text;
}

// Every kind of sequence, well-formed or not, at every place of texts of
// every length up to 72 bytes (past the 16-, 32- and 64-byte blocks and the
// 48 bytes the decoder needs for a wide store), in every filler.
TEST_P(CharsetCodecTest, Utf8DecodesEverySequenceAtEveryPlaceAsIcuDoes) {
  const std::string sequences[] = {
      "\xC3\xA9", "\xDF\xBF", "\xE0\xA0\x80", "\xE2\x82\xAC", "\xEF\xBF\xBF", "\xED\x9F\xBF",
      "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF", "\xF0\x9F\x98\x80",
      // cut short, overlong, surrogates, too large, stray
      "\xC3", "\xE2\x82", "\xF0\x9F\x98", "\xC0\x80", "\xC1\xBF", "\xE0\x9F\xBF",
      "\xED\xA0\x80", "\xED\xBF\xBF", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xF5\x80",
      "\x80", "\xBF", "\xFF", "\xFE\xFE", "\xE2\x28\xA1"};
  for (const std::string& filler : kFillers) {
    for (std::size_t length = 0; length <= 72; ++length) {
      const std::string base = Filler(filler, length);
      for (const std::string& sequence : sequences) {
        for (std::size_t at = 0; at + sequence.size() <= length; ++at) {
          std::string text = base;
          text.replace(at, sequence.size(), sequence);
          const std::u16string expected = Utf8DecodeReference(text);
          ASSERT_EQ(DecodeBoth(Charset::kUtf8, text), expected) << testing::PrintToString(text);
          ASSERT_EQ(reference::DecodeUtf8(text), expected) << testing::PrintToString(text);
        }
      }
    }
  }
}

// Mixed text of every length cut from a longer one at every offset, then
// mutated: bytes changed, dropped or doubled.
TEST_P(CharsetCodecTest, Utf8DecodesMutatedMixedTextAsIcuDoes) {
  const std::string pieces[] = {"ab", " ", "Citt\xC3\xA0", "\xCE\xBB\xCF\x8C\xCE\xB3",
                                "\xE6\x97\xA5\xE6\x9C\xAC", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                "0123456789abcdefghij"};
  std::mt19937 random(1313);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> any_byte(0, 255);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const std::size_t target = static_cast<std::size_t>(round % 200);
    while (text.size() < target) text += pieces[pick(random)];
    for (int m = round % 4; m > 0 && !text.empty(); --m) {
      const std::size_t at = static_cast<std::size_t>(random() % text.size());
      switch (random() % 3) {
        case 0: text[at] = static_cast<char>(any_byte(random)); break;
        case 1: text.erase(at, 1); break;
        default: text.insert(at, 1, text[at]); break;
      }
    }
    ASSERT_EQ(DecodeBoth(Charset::kUtf8, text), Utf8DecodeReference(text))
        << testing::PrintToString(text);
  }
}

TEST_P(CharsetCodecTest, Windows1252DecodesEveryByteAtEveryPlace) {
  Windows1252Converter icu;
  for (std::size_t length = 1; length <= 72; ++length) {
    // Every byte the table maps, and the identity range's edges.
    for (int byte = 0x7F; byte <= 0xA1; ++byte) {
      for (std::size_t at = 0; at < length; ++at) {
        std::string text(length, 'x');
        text[at] = static_cast<char>(byte);
        const std::u16string expected = reference::DecodeWindows1252(text);
        ASSERT_EQ(DecodeBoth(Charset::kWindows1252, text), expected);
        if (at == 0) {
          ASSERT_EQ(icu.Decode(text), expected);
        }
      }
    }
  }
  std::mt19937 random(1252);
  for (int round = 0; round < 2000; ++round) {
    std::string text(static_cast<std::size_t>(round % 300), '\0');
    for (char& c : text) c = static_cast<char>(random());
    ASSERT_EQ(DecodeBoth(Charset::kWindows1252, text), icu.Decode(text));
  }
}

// Units of every kind (unpaired surrogates, pairs, wchar_t values outside
// UTF-16) at every place of texts of every length up to 72 units, in every
// filler: both encoders against the references and ICU.
TEST_P(CharsetCodecTest, EncodersTakeEveryKindOfUnitAtEveryPlaceAsIcuDoes) {
  Windows1252Converter icu;
  const std::vector<std::wstring> kinds = {
      {0xD800}, {0xDBFF}, {0xDC00}, {0xDFFF}, {0xD83D, 0xDE00}, {0xDBFF, 0xDFFF},
      {0xDC00, 0xD800}, {0xD800, 0xD800}, {0x7F}, {0x80}, {0x9F}, {0xA0}, {0xFF}, {0x100},
      {0x7FF}, {0x800}, {0x20AC}, {0xFFFF}, {0},
      {0x10000}, {static_cast<wchar_t>(-1)}, {static_cast<wchar_t>(0xD800 + 0x10000)}};
  const wchar_t fillers[] = {L'a', 0xE9, 0x20AC};
  for (const wchar_t filler : fillers) {
    for (std::size_t length = 0; length <= 72; ++length) {
      for (const std::wstring& kind : kinds) {
        for (std::size_t at = 0; at + kind.size() <= length; ++at) {
          std::wstring wide(length, filler);
          wide.replace(at, kind.size(), kind);
          const std::string utf8 = reference::EncodeUtf8(wide);
          const std::string ansi = reference::EncodeWindows1252(wide);
          ASSERT_EQ(EncodeInto(Charset::kUtf8, std::wstring_view(wide)), utf8);
          ASSERT_EQ(EncodeInto(Charset::kWindows1252, std::wstring_view(wide)), ansi);
          ASSERT_EQ(WideUtf8Reference(wide), utf8);
          bool fits_utf16 = true;
          for (const wchar_t w : wide) fits_utf16 = fits_utf16 && static_cast<std::uint32_t>(w) <= 0xFFFF;
          if (!fits_utf16) continue;
          const std::u16string units(wide.begin(), wide.end());
          ASSERT_EQ(EncodeInto(Charset::kUtf8, std::u16string_view(units)), utf8);
          ASSERT_EQ(EncodeInto(Charset::kWindows1252, std::u16string_view(units)), ansi);
          if (at == 0) {
            ASSERT_EQ(icu.Encode(units), ansi);
          }
        }
      }
    }
  }
}

}  // namespace
