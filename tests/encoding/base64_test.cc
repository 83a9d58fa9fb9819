#include "pelvane/encoding/base64.h"

#include <algorithm>
#include <cstddef>
#include <istream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "pelvane/encoding/base64_reference.h"
#include "pelvane/platform/simd_dispatch.h"
#include "gmock/gmock.h"
#include "gtest/gtest.h"
#include "tests/support/bytes.h"

namespace {

using ::pelvane_test::BytesFromHex;
using ::pelvane_test::BytesOf;
using ::testing::Eq;
using ::testing::ThrowsMessage;
using namespace std::string_literals;
using pelvane::simd::AvailableTargets;
using pelvane::simd::ScopedTarget;

std::string Text(const std::vector<unsigned char>& v) {
  return std::string(v.begin(), v.end());
}

std::string WithoutLineBreaks(std::string text) {
  std::erase(text, '\r');
  std::erase(text, '\n');
  return text;
}

struct Decoded {
  std::string bytes;
  bool ok;
  bool operator==(const Decoded&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Decoded& d) {
    return os << ::testing::PrintToString(d.bytes) << ", "
              << (d.ok ? "true" : "false");
  }
};

std::string StreamEncode(const std::string& data) {
  std::istringstream input(data);
  std::ostringstream output;
  EXPECT_TRUE(base64::encode(input, output));
  return output.str();
}

std::string StringEncode(const std::string& data) {
  std::string text = "stale";
  EXPECT_TRUE(base64::encode(data, text));
  return text;
}

Decoded StreamDecode(const std::string& text) {
  std::istringstream input(text);
  std::ostringstream output;
  const bool ok = base64::decode(input, output);
  return {output.str(), ok};
}

Decoded StringDecode(const std::string& text) {
  std::string bytes = "stale";
  const bool ok = base64::decode(text, bytes);
  return {bytes, ok};
}

std::string BufferDecode(const std::string& text) {
  const std::string bytes = Text(base64::decode(text));
  const auto shared = base64::decode_shared(text);
  EXPECT_NE(shared, nullptr);
  if (shared != nullptr) {
    EXPECT_EQ(Text(*shared), bytes) << "decode_shared";
  }
  return bytes;
}

std::vector<unsigned char> RandomBytes(std::mt19937& rng, std::size_t n) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<unsigned char> data(n);
  for (auto& b : data) b = static_cast<unsigned char>(byte(rng));
  return data;
}

// RFC 4648 section 10.
struct Vector {
  std::string data;
  std::string text;
};
const Vector kRfc4648[] = {
    {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},
    {"foo", "Zm9v"},    {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

// Random data and python3's base64.b64encode of it.
struct RandomVector {
  std::size_t size;
  std::string hex;
  std::string text;
};
const RandomVector kPythonVectors[] = {
    {1, "0a", "Cg=="},
    {2, "6574", "ZXQ="},
    {3, "c8a903", "yKkD"},
    {44,
     "400855354b3c27a8bc1f6783c8a55799d114eee47c845c1433133f5381d4af24b3663014ecf4"
     "43704c5b5d14",
     "QAhVNUs8J6i8H2eDyKVXmdEU7uR8hFwUMxM/U4HUrySzZjAU7PRDcExbXRQ="},
    {45,
     "c1104aec526ce22b1f4e2405427c3f25f1d5f460dc9e0d0cf8090e810b65f8e73f2f627c2c9c"
     "34552505d56c53",
     "wRBK7FJs4isfTiQFQnw/JfHV9GDcng0M+AkOgQtl+Oc/L2J8LJw0VSUF1WxT"},
    {46,
     "c7a95b7a2b5f6c757f2a661bc57579f564f90424942cca732410fd1cc96fc2e28d2444b61450"
     "eb05598ada0f86b2",
     "x6lbeitfbHV/KmYbxXV59WT5BCSULMpzJBD9HMlvwuKNJES2FFDrBVmK2g+Gsg=="},
    {91,
     "e8135b5455f93f9d1f9e0620e0aa3c7dfa37bc7b228c30a5a0f1e1da6a774dbe5136a449d89b"
     "706a7e33b94a487a10a9416e0091ed5d6b2392580397124ad53f7d2dd5bd7d52663ca5f086df"
     "a4f01de78a18cba254c736a8834312",
     "6BNbVFX5P50fngYg4Ko8ffo3vHsijDCloPHh2mp3Tb5RNqRJ2Jtwan4zuUpIehCpQW4Ake1dayOS"
     "WAOXEkrVP30t1b19UmY8pfCG36TwHeeKGMuiVMc2qINDEg=="},
    {200,
     "9c07fb1b638c3c138d3afe2928a9d34e68a7b80eb8b53d7b84022a3de6752ecb1432915b2665"
     "ba3e6f750d6e165dcaa0773ca478355f5bfcfd281573805df14515cc734d036596b1654a314d"
     "786dd8fec72565e320642b9df7149ecd775f8afe91b7330a41caab3fddab14262b9cb8ba3b2b"
     "d7f1f98db4ec9014483f460ca76824c6bdd9b007517c2979f882f61205619a2083e720721eca"
     "23b8684523f5ead5138856c2de872216ff36267db68ab3f905f13cae4fef5bc3ffb4f83e80f3"
     "ba372b7d682e72f67bbc",
     "nAf7G2OMPBONOv4pKKnTTminuA64tT17hAIqPeZ1LssUMpFbJmW6Pm91DW4WXcqgdzykeDVfW/z9"
     "KBVzgF3xRRXMc00DZZaxZUoxTXht2P7HJWXjIGQrnfcUns13X4r+kbczCkHKqz/dqxQmK5y4ujsr"
     "1/H5jbTskBRIP0YMp2gkxr3ZsAdRfCl5+IL2EgVhmiCD5yByHsojuGhFI/Xq1ROIVsLehyIW/zYm"
     "fbaKs/kF8TyuT+9bw/+0+D6A87o3K31oLnL2e7w="},
};

// ---- Encoders ---------------------------------------------------------------

TEST(Base64EncodeTest, Rfc4648VectorsInEveryForm) {
  for (const auto& [data, text] : kRfc4648) {
    SCOPED_TRACE(data);
    EXPECT_EQ(base64::encode(BytesOf(data)), text);
    EXPECT_EQ(StreamEncode(data), text);
    if (!data.empty()) {
      EXPECT_EQ(StringEncode(data), text);
    }
  }
}

TEST(Base64EncodeTest, RandomDataMatchesPython) {
  for (const auto& [size, hex, text] : kPythonVectors) {
    SCOPED_TRACE(size);
    const std::string data = BytesFromHex(hex);
    ASSERT_EQ(data.size(), size);
    EXPECT_EQ(base64::encode(BytesOf(data)), text);
    EXPECT_EQ(WithoutLineBreaks(StreamEncode(data)), text);
    EXPECT_EQ(WithoutLineBreaks(StringEncode(data)), text);
  }
}

TEST(Base64EncodeTest, LineBreaksFollowEveryFifteenthCompleteGroup) {
  const std::string sixty_a(60, 'A');
  struct Case {
    std::string data;
    std::string text;
  } cases[] = {
      // 44 bytes end in padding at character 60: no break.
      {std::string(44, '\0'), std::string(58, 'A') + "A="},
      {std::string(45, '\0'), sixty_a + "\r\n"},
      {std::string(46, '\0'), sixty_a + "\r\nAA=="},
      {std::string(90, '\0'), sixty_a + "\r\n" + sixty_a + "\r\n"},
      // Every byte value, from python3's b64encode with a break after each
      // 60 characters of complete groups.
      {[] {
         std::string all;
         for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
         return all;
       }(),
       "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKiss\r\n"
       "LS4vMDEyMzQ1Njc4OTo7PD0+P0BBQkNERUZHSElKS0xNTk9QUVJTVFVWV1hZ\r\n"
       "WltcXV5fYGFiY2RlZmdoaWprbG1ub3BxcnN0dXZ3eHl6e3x9fn+AgYKDhIWG\r\n"
       "h4iJiouMjY6PkJGSk5SVlpeYmZqbnJ2en6ChoqOkpaanqKmqq6ytrq+wsbKz\r\n"
       "tLW2t7i5uru8vb6/wMHCw8TFxsfIycrLzM3Oz9DR0tPU1dbX2Nna29zd3t/g\r\n"
       "4eLj5OXm5+jp6uvs7e7v8PHy8/T19vf4+fr7/P3+/w=="},
  };
  for (const auto& [data, text] : cases) {
    SCOPED_TRACE(data.size());
    EXPECT_EQ(StreamEncode(data), text);
    EXPECT_EQ(StringEncode(data), text);
    EXPECT_EQ(base64::encode(BytesOf(data)), WithoutLineBreaks(text));
  }
}

TEST(Base64EncodeTest, BufferEncoderMatchesReferenceOnEveryTarget) {
  for (const auto target : AvailableTargets()) {
    ScopedTarget forced(target);
    SCOPED_TRACE(pelvane::simd::Name(target));
    std::mt19937 rng(1);
    for (std::size_t n = 0; n < 400; ++n) {
      const auto data = RandomBytes(rng, n);
      ASSERT_EQ(base64::encode(data), base64::reference::encode(data)) << n;
    }
    const auto large = RandomBytes(rng, (1 << 20) + 1);
    EXPECT_EQ(base64::encode(large), base64::reference::encode(large));
  }
}

TEST(Base64StringEncodeTest, EmptyInputLeavesOutputAlone) {
  std::string output = "kept";
  EXPECT_FALSE(base64::encode(std::string(), output));
  EXPECT_EQ(output, "kept");

  std::string same;
  EXPECT_FALSE(base64::encode(same, same));
  EXPECT_EQ(same, "");
}

// ---- Stream and string decoders ---------------------------------------------

TEST(Base64DecodeTest, Rfc4648VectorsInEveryForm) {
  for (const auto& [data, text] : kRfc4648) {
    SCOPED_TRACE(text);
    EXPECT_EQ(StreamDecode(text), (Decoded{data, true}));
    EXPECT_EQ(StringDecode(text), (Decoded{data, true}));
    EXPECT_EQ(BufferDecode(text), data);
  }
}

TEST(Base64DecodeTest, EncodersOutputReadsBackWithPython) {
  for (const auto& [size, hex, text] : kPythonVectors) {
    SCOPED_TRACE(size);
    const std::string data = BytesFromHex(hex);
    EXPECT_EQ(BufferDecode(text), data);
    // The stream and string decoders read the encoders' line breaks too.
    EXPECT_EQ(StreamDecode(StreamEncode(data)), (Decoded{data, true}));
    EXPECT_EQ(StringDecode(StringEncode(data)), (Decoded{data, true}));
  }
}

TEST(Base64DecodeTest, RandomRoundTripsInEveryForm) {
  std::mt19937 rng(2);
  for (std::size_t n = 1; n < 300; ++n) {
    const auto data = RandomBytes(rng, n);
    const std::string bytes = Text(data);
    ASSERT_EQ(Text(base64::decode(base64::encode(data))), bytes) << n;
    ASSERT_EQ(StreamDecode(StreamEncode(bytes)), (Decoded{bytes, true})) << n;
    ASSERT_EQ(StringDecode(StringEncode(bytes)), (Decoded{bytes, true})) << n;
  }
}

// The stream decoder passes over unaccepted characters anywhere and writes
// each byte as soon as its characters are found. The string decoder writes
// byte 1 only once an accepted character follows the second place, and byte
// 2 once one follows the third, so a third-place '=' at the very end still
// reports an unfinished group.
TEST(Base64DecodeTest, StreamAndStringDecodersSideBySide) {
  const struct {
    std::string text;
    Decoded stream;
    Decoded string;
  } cases[] = {
      {"", {"", true}, {"", true}},
      {"Zm9v", {"foo", true}, {"foo", true}},
      {"Zg==", {"f", true}, {"f", true}},
      {"Zm9vYmE=", {"fooba", true}, {"fooba", true}},
      {"Z m9v", {"foo", true}, {"foo", true}},
      {"Zg=", {"f", true}, {"f", false}},
      {"Zm9", {"fo", false}, {"f", false}},
      {"Zm", {"f", false}, {"", false}},
      {"Z", {"", false}, {"", false}},
      {"Z\r\n", {"", false}, {"", false}},
      {"Zm\r\n", {"f", false}, {"", false}},
      {"Zm9v\r\nZm9", {"foofo", false}, {"foof", false}},
      // Unaccepted characters between groups and at either end of the text
      // are passed over: a text that ends there ends between groups.
      {"Zm9v\r\n", {"foo", true}, {"foo", true}},
      {"\r\nZm9v", {"foo", true}, {"foo", true}},
      {" \r\n", {"", true}, {"", true}},
      {"Zm9v\r\nZm9v", {"foofoo", true}, {"foofoo", true}},
      {"Zm9v\r\nZm9v\r\n", {"foofoo", true}, {"foofoo", true}},
      {"\x80Zm9v\xff", {"foo", true}, {"foo", true}},
      {"\r\n Z\tm-9\x80v\xff\r\n", {"foo", true}, {"foo", true}},
      // '=' in the first two places enters with the value 255.
      {"====", {"\xFF", true}, {"\xFF", true}},
      {"=AAA", {"\xFC\0\0"s, true}, {"\xFC\0\0"s, true}},
  };
  for (const auto& [text, stream, string] : cases) {
    SCOPED_TRACE(::testing::PrintToString(text));
    EXPECT_EQ(StreamDecode(text), stream);
    EXPECT_EQ(StringDecode(text), string);
  }
}

// ---- Every byte value in a group's place ------------------------------------

// The alphabet value of each byte from python3's base64 module: -1 for bytes
// outside the alphabet, -2 for '='.
constexpr int kAlphabetValue[256] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 62, -1, -1, -1, 63,
    52, 53, 54, 55, 56, 57, 58, 59, 60, 61, -1, -1, -1, -2, -1, -1,
    -1, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
    15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, -1, -1, -1, -1, -1,
    -1, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
    41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
};

TEST(Base64DecodeTest, EveryByteValueInEveryDecoder) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const char c = static_cast<char>(byte);
    const int value = kAlphabetValue[byte];
    const bool in_alphabet = value >= 0;
    const bool accepted = value != -1;
    // Where a decoder takes a character, one outside the alphabet is 255.
    const unsigned taken = in_alphabet ? static_cast<unsigned>(value) : 255;
    const char first_byte = static_cast<char>((taken << 2) & 0xFF);

    // In the first place of c + "AAA", with 'A' = 0 elsewhere: byte 1 is the
    // value shifted left by 2; a passed-over byte leaves "AAA".
    const std::string first = c + "AAA"s;
    const Decoded stream_first =
        accepted ? Decoded{{first_byte, 0, 0}, true} : Decoded{"\0\0"s, false};
    const Decoded string_first =
        accepted ? Decoded{{first_byte, 0, 0}, true} : Decoded{"\0"s, false};
    EXPECT_EQ(StreamDecode(first), stream_first);
    EXPECT_EQ(StringDecode(first), string_first);
    EXPECT_EQ(BufferDecode(first), (std::string{first_byte, 0, 0}));

    // In the fourth place: byte 3 is the value itself. The buffer decoders
    // cut the group short at anything outside the alphabet; the stream and
    // string decoders stop at '=' and pass over what they do not accept.
    const std::string fourth = "AAA"s + c;
    const char v = static_cast<char>(value);
    const Decoded others_fourth =
        in_alphabet ? Decoded{{0, 0, v}, true} : Decoded{"\0\0"s, accepted};
    const Decoded string_fourth =
        in_alphabet ? Decoded{{0, 0, v}, true}
                    : Decoded{accepted ? "\0\0"s : "\0"s, accepted};
    const std::string buffer_fourth =
        in_alphabet ? std::string{0, 0, v} : "\0\0"s;
    EXPECT_EQ(StreamDecode(fourth), others_fourth);
    EXPECT_EQ(StringDecode(fourth), string_fourth);
    EXPECT_EQ(BufferDecode(fourth), buffer_fourth);
  }
}

// ---- Buffer decoders ----------------------------------------------------------

TEST(Base64BufferDecodeTest, TakesEveryCharacterAsItStands) {
  const struct {
    std::string text;
    std::string bytes;
  } cases[] = {
      {"", ""},
      {"Zg==", "f"},
      {"Zm9vYmE=", "fooba"},
      {"====", "\xFF"},
      {"Zm9vZg==", "foof"},
      // Line breaks are not passed over: CR and LF enter as 255.
      {"Zm9v\r\nZm", "foo\xFF\xF6\x66"},
      {"\r\nAA", "\xFF\xF0\x00"s},
      // A third-place character outside the alphabet ends the text's bytes
      // and its fourth character is not looked at.
      {"Zg=A", "f"},
      {"Zm9 ", "fo"},
  };
  for (const auto& [text, bytes] : cases) {
    EXPECT_EQ(BufferDecode(text), bytes) << ::testing::PrintToString(text);
  }
}

TEST(Base64BufferDecodeTest, ThrowsOnPartialOrCutShortGroups) {
  const std::string texts[] = {
      "Z", "Zm", "Zm9", "Zm9vZ", "Zm9v\r\n", "Zg==Zm9v", "Zm8=Zm9v",
      "Zm9vZg==Zm9v", "Zm9vZm9vZm9vZ\r\nAZm9vZm9v",
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(::testing::PrintToString(text));
    EXPECT_THAT([&] { base64::decode(text); },
                ThrowsMessage<std::out_of_range>(Eq("invalid vector subscript")));
    EXPECT_THAT([&] { base64::decode_shared(text); },
                ThrowsMessage<std::out_of_range>(Eq("invalid vector subscript")));
  }
}

// Valid encodings with a few characters replaced, inserted or removed, so
// that unusual characters land in every place of inner and last groups.
std::string MutatedText(std::mt19937& rng, int max_size = 60) {
  static const char kUnusual[] = {'=', '\r', '\n', ' ', '\0', '-', '\x7f',
                                  '\x80', '\xc3', '\xff'};
  std::uniform_int_distribution<int> size(0, max_size);
  std::uniform_int_distribution<int> edits(0, 3);
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string text = base64::encode(RandomBytes(rng, size(rng)));
  for (int e = edits(rng); e > 0 && !text.empty(); --e) {
    std::uniform_int_distribution<std::size_t> where(0, text.size() - 1);
    const int k = kind(rng);
    const char c = k < 6 ? kUnusual[k + byte(rng) % 4]
                         : static_cast<char>(byte(rng));
    if (k == 9) {
      text.erase(where(rng), 1);
    } else if (k == 8) {
      text.insert(text.begin() + static_cast<std::ptrdiff_t>(where(rng)), c);
    } else {
      text[where(rng)] = c;
    }
  }
  return text;
}

TEST(Base64BufferDecodeTest, MatchesReferenceOnMutatedTexts) {
  for (const auto target : AvailableTargets()) {
  ScopedTarget forced(target);
  SCOPED_TRACE(pelvane::simd::Name(target));
  std::mt19937 rng(3);
  int decoded = 0, thrown = 0;
  for (int i = 0; i < 20000; ++i) {
    // Longer texts now and then, so that the widest blocks see mutations.
    const std::string text = MutatedText(rng, i % 4 == 0 ? 400 : 60);
    std::vector<unsigned char> expected;
    bool expect_throw = false;
    try {
      expected = base64::reference::decode(text);
    } catch (const std::out_of_range&) {
      expect_throw = true;
    }
    if (expect_throw) {
      ++thrown;
      ASSERT_THROW(base64::decode(text), std::out_of_range)
          << ::testing::PrintToString(text);
    } else {
      ++decoded;
      ASSERT_EQ(base64::decode(text), expected)
          << ::testing::PrintToString(text);
    }
  }
  // Both outcomes must be well represented for the comparison to mean much.
  EXPECT_GT(decoded, 5000);
  EXPECT_GT(thrown, 5000);
  }
}

// Every byte value at every place of a text long enough for the widest
// block: the vector classification of characters must agree with the
// alphabet byte for byte.
TEST(Base64BufferDecodeTest, EveryByteAtEveryPlaceOfABlock) {
  std::mt19937 rng(5);
  const std::string clean = base64::encode(RandomBytes(rng, 144));  // 192
  for (const auto target : AvailableTargets()) {
    ScopedTarget forced(target);
    SCOPED_TRACE(pelvane::simd::Name(target));
    for (std::size_t at = 0; at < clean.size(); at += 1 + at % 3) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string text = clean;
        text[at] = static_cast<char>(byte);
        std::vector<unsigned char> expected;
        try {
          expected = base64::reference::decode(text);
        } catch (const std::out_of_range&) {
          ASSERT_THROW(base64::decode(text), std::out_of_range) << at << " " << byte;
          continue;
        }
        ASSERT_EQ(base64::decode(text), expected) << at << " " << byte;
      }
    }
  }
}

TEST(Base64BufferDecodeTest, MatchesReferenceWithUnusualFirstPlacesThroughout) {
  // Outside the alphabet, first and second places enter as 255 without
  // ending the text: a long text keeps decoding through many of them.
  std::mt19937 rng(4);
  std::string text = base64::encode(RandomBytes(rng, 30000));
  std::uniform_int_distribution<std::size_t> group(0, text.size() / 4 - 1);
  std::uniform_int_distribution<int> place(0, 1);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 500; ++i) {
    text[4 * group(rng) + static_cast<std::size_t>(place(rng))] =
        static_cast<char>(byte(rng));
  }
  const auto expected = base64::reference::decode(text);
  for (const auto target : AvailableTargets()) {
    ScopedTarget forced(target);
    EXPECT_EQ(base64::decode(text), expected) << pelvane::simd::Name(target);
  }
}

// ---- String and stream forms against their character-at-a-time references --

// Encoder texts with line breaks, then mutated: characters replaced,
// inserted or removed, '=' and blanks and line breaks among them, so that
// the block paths meet unusual characters at every place of a group.
std::string MutatedLinesText(std::mt19937& rng) {
  static const char kUnusual[] = {'=', '\r', '\n', ' ', '\0', '-', '\x80',
                                  '\xff', '=', 'A'};
  const std::size_t size = rng() % (rng() % 8 == 0 ? 3000 : 200);
  std::string text = base64::reference::encode_lines(Text(RandomBytes(rng, size)));
  for (int e = static_cast<int>(rng() % 5); e > 0 && !text.empty(); --e) {
    const std::size_t where = rng() % text.size();
    const char c = kUnusual[rng() % 10];
    switch (rng() % 4) {
      case 0: text.erase(where, 1); break;
      case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(where), c); break;
      default: text[where] = c; break;
    }
  }
  return text;
}

TEST(Base64FamiliesTest, StringFormsMatchTheirReferences) {
  for (const auto target : AvailableTargets()) {
    ScopedTarget forced(target);
    SCOPED_TRACE(pelvane::simd::Name(target));
    std::mt19937 rng(6);
    for (int i = 0; i < 3000; ++i) {
      const std::string data = Text(RandomBytes(rng, rng() % 400));
      if (!data.empty()) {
        std::string text;
        ASSERT_TRUE(base64::encode(data, text));
        ASSERT_EQ(text, base64::reference::encode_lines(data)) << data.size();
      }
      const std::string mutated = MutatedLinesText(rng);
      std::string expected, got = "stale";
      const bool expected_ok = base64::reference::decode_string(mutated, expected);
      ASSERT_EQ(base64::decode(mutated, got), expected_ok)
          << ::testing::PrintToString(mutated);
      ASSERT_EQ(got, expected) << ::testing::PrintToString(mutated);
    }
  }
}

// What a stream call leaves: its output, its result, and the input's state
// and position.
struct StreamOutcome {
  std::string output;
  bool result;
  std::ios::iostate state;
  std::streamoff position;
  bool operator==(const StreamOutcome&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const StreamOutcome& o) {
    return os << ::testing::PrintToString(o.output) << " " << o.result
              << " state " << o.state << " at " << o.position;
  }
};

template <typename Call>
StreamOutcome RunStream(const std::string& input_text, Call call) {
  std::istringstream input(input_text);
  std::ostringstream output("prefix", std::ios::ate);
  const bool result = call(input, output);
  const std::ios::iostate state = input.rdstate();
  input.clear();
  return {output.str(), result, state,
          static_cast<std::streamoff>(input.tellg())};
}

TEST(Base64FamiliesTest, StreamFormsMatchTheirReferences) {
  auto encode = [](std::istream& in, std::ostream& out) {
    return base64::encode(in, out);
  };
  auto decode = [](std::istream& in, std::ostream& out) {
    return base64::decode(in, out);
  };
  for (const auto target : AvailableTargets()) {
    ScopedTarget forced(target);
    SCOPED_TRACE(pelvane::simd::Name(target));
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; ++i) {
      const std::string data = Text(RandomBytes(rng, rng() % 400));
      ASSERT_EQ(RunStream(data, encode),
                RunStream(data, base64::reference::encode_stream))
          << data.size();
      std::string text = MutatedLinesText(rng);
      // Text after the base64, where a padded group ends the decoding.
      if (rng() % 4 == 0) text += "==tail";
      ASSERT_EQ(RunStream(text, decode),
                RunStream(text, base64::reference::decode_stream))
          << ::testing::PrintToString(text);
    }
  }
}

// A stream buffer that holds a few characters at a time (or none: one at a
// time through underflow and uflow) and can go back to its beginning.
class ChunkedBuffer : public std::streambuf {
 public:
  ChunkedBuffer(std::string text, std::size_t chunk)
      : text_(std::move(text)), chunk_(chunk) {}

 protected:
  int_type underflow() override {
    if (chunk_ == 0) {
      return next_ < text_.size() ? traits_type::to_int_type(text_[next_])
                                  : traits_type::eof();
    }
    if (gptr() != nullptr && gptr() < egptr()) {
      return traits_type::to_int_type(*gptr());
    }
    next_ = gptr() == nullptr ? next_ : static_cast<std::size_t>(gptr() - text_.data());
    if (next_ >= text_.size()) return traits_type::eof();
    const std::size_t n = std::min(chunk_, text_.size() - next_);
    setg(text_.data(), text_.data() + next_, text_.data() + next_ + n);
    return traits_type::to_int_type(*gptr());
  }
  int_type uflow() override {
    if (chunk_ != 0) return std::streambuf::uflow();
    if (next_ >= text_.size()) return traits_type::eof();
    return traits_type::to_int_type(text_[next_++]);
  }
  pos_type seekpos(pos_type pos, std::ios::openmode) override {
    if (pos != pos_type(0)) return pos_type(off_type(-1));
    next_ = 0;
    setg(nullptr, nullptr, nullptr);
    return pos;
  }

 private:
  std::string text_;
  std::size_t chunk_;
  std::size_t next_ = 0;
};

// The stream forms take from their input exactly the characters they use,
// however the input's buffer hands them out: the results, and what is left
// to read after them, are what the one-at-a-time references give.
TEST(Base64FamiliesTest, StreamFormsOverAnyStreamBuffer) {
  std::mt19937 rng(9);
  for (const auto target : AvailableTargets()) {
    ScopedTarget forced(target);
    SCOPED_TRACE(pelvane::simd::Name(target));
    for (int i = 0; i < 600; ++i) {
      std::string text = MutatedLinesText(rng);
      if (rng() % 3 == 0) text += "==tail";
      auto run = [&text](std::size_t chunk, auto decode) {
        ChunkedBuffer buffer(text, chunk);
        std::istream input(&buffer);
        std::ostringstream output;
        const bool result = decode(input, output);
        const std::ios::iostate state = input.rdstate();
        input.clear();
        std::string rest(std::istreambuf_iterator<char>(input), {});
        return std::tuple(output.str(), result, state, rest);
      };
      const auto expected = run(0, [](std::istream& in, std::ostream& out) {
        return base64::reference::decode_stream(in, out);
      });
      const auto expected_text =
          run(0, [](std::istream& in, std::ostream& out) {
            return base64::reference::encode_stream(in, out);
          });
      for (std::size_t chunk : {0u, 1u, 7u, 64u, 100000u}) {
        ASSERT_EQ(run(chunk,
                      [](std::istream& in, std::ostream& out) {
                        return base64::decode(in, out);
                      }),
                  expected)
            << chunk << " " << ::testing::PrintToString(text);
        ASSERT_EQ(run(chunk,
                      [](std::istream& in, std::ostream& out) {
                        return base64::encode(in, out);
                      }),
                  expected_text)
            << chunk << " " << ::testing::PrintToString(text);
      }
    }
  }
}

// Inputs longer than the blocks the stream forms move at once.
TEST(Base64FamiliesTest, StreamFormsAcrossBlocks) {
  std::mt19937 rng(8);
  const std::string data = Text(RandomBytes(rng, 200000));
  const std::string text = base64::reference::encode_lines(data);
  EXPECT_EQ(StreamEncode(data), text);
  EXPECT_EQ(StreamDecode(text), (Decoded{data, true}));
  // Decoding that stops at padding far into a long input leaves the input
  // just after the '='.
  std::string padded = text.substr(0, 100000);
  padded += "Zg==";
  const std::size_t end = padded.size() - 1;
  padded += std::string(100000, 'Q');
  std::istringstream input(padded);
  std::ostringstream output;
  EXPECT_TRUE(base64::decode(input, output));
  EXPECT_TRUE(input.good());
  EXPECT_EQ(static_cast<std::size_t>(input.tellg()), end);
}

// ---- Stream forms -----------------------------------------------------------

TEST(Base64StreamTest, ReadsFromTheBeginningWhateverThePosition) {
  std::istringstream input("foobar");
  input.seekg(3);
  std::ostringstream text;
  EXPECT_TRUE(base64::encode(input, text));
  EXPECT_EQ(text.str(), "Zm9vYmFy");
  EXPECT_TRUE(input.eof());
  EXPECT_TRUE(input.fail());

  // Already at its end with eofbit set: read again from the beginning.
  std::ostringstream bytes;
  std::istringstream encoded("Zm9vYmFy");
  std::string all;
  encoded >> all;
  EXPECT_TRUE(encoded.eof());
  EXPECT_TRUE(base64::decode(encoded, bytes));
  EXPECT_EQ(bytes.str(), "foobar");
}

TEST(Base64StreamTest, AppendsToTheOutput) {
  std::istringstream input("fo");
  std::ostringstream output("x", std::ios::ate);
  EXPECT_TRUE(base64::encode(input, output));
  EXPECT_EQ(output.str(), "xZm8=");

  std::istringstream text("Zm8=");
  std::ostringstream bytes("x", std::ios::ate);
  EXPECT_TRUE(base64::decode(text, bytes));
  EXPECT_EQ(bytes.str(), "xfo");
}

TEST(Base64StreamTest, DecoderLeavesInputWhereItStopped) {
  std::istringstream input("Zg==rest");
  std::ostringstream output;
  EXPECT_TRUE(base64::decode(input, output));
  EXPECT_EQ(output.str(), "f");
  std::string rest;
  input >> rest;
  EXPECT_EQ(rest, "=rest");
}

// A stream buffer that hands out its text but cannot be positioned.
class UnseekableBuffer : public std::streambuf {
 public:
  explicit UnseekableBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 private:
  std::string text_;
};

TEST(Base64StreamTest, UnpositionableInputGivesNothing) {
  UnseekableBuffer data("foo");
  std::istream input(&data);
  std::ostringstream text;
  EXPECT_TRUE(base64::encode(input, text));
  EXPECT_EQ(text.str(), "");

  UnseekableBuffer encoded("Zm9v");
  std::istream encoded_input(&encoded);
  std::ostringstream bytes;
  EXPECT_TRUE(base64::decode(encoded_input, bytes));
  EXPECT_EQ(bytes.str(), "");
}

// ---- String forms -----------------------------------------------------------

TEST(Base64StringTest, OneStringAsInputAndOutput) {
  const std::string texts[] = {"Zm9vYmFy", "Zm9", "Zm9v\r\nZg==", "Zg="};
  for (const auto& text : texts) {
    SCOPED_TRACE(::testing::PrintToString(text));
    std::string same = text;
    std::string other;
    EXPECT_EQ(base64::decode(same, same), base64::decode(text, other));
    EXPECT_EQ(same, other);
  }
  const std::string data = std::string(50, 'x') + "\xff";
  std::string same = data;
  std::string other;
  EXPECT_TRUE(base64::encode(same, same));
  EXPECT_TRUE(base64::encode(data, other));
  EXPECT_EQ(same, other);
}

TEST(Base64StringTest, OutputIsReplaced) {
  std::string output = "previous contents";
  EXPECT_TRUE(base64::encode(std::string("f"), output));
  EXPECT_EQ(output, "Zg==");
  EXPECT_TRUE(base64::decode(std::string("Zm8="), output));
  EXPECT_EQ(output, "fo");
  EXPECT_TRUE(base64::decode(std::string(), output));
  EXPECT_EQ(output, "");
}

}  // namespace
