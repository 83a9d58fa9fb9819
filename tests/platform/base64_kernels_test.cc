// The base64 block kernels against a plain group-by-group reference, for
// every SIMD target: random data at every length across the 16-, 32- and
// 64-byte blocks, every byte value at every place of a text, texts and lines
// cut short. Inputs and outputs live in blocks of exactly their size, so that
// the sanitizer sees any read or write past them.
#include "pelvane/platform/base64_kernels.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/bytes.h"
#include "tests/support/simd_targets.h"

namespace {

namespace kernels = pelvane::platform::base64_kernels;

using pelvane_test::AllBytes;
using pelvane_test::BytesOf;

using Bytes = std::vector<unsigned char>;

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// ---- Reference --------------------------------------------------------------

int ValueOf(unsigned char c) {
  for (int v = 0; v < 64; ++v) {
    if (static_cast<unsigned char>(kAlphabet[v]) == c) return v;
  }
  return -1;
}

// RFC 4648 base64 of `data`, padded.
std::string ReferenceText(const Bytes& data) {
  std::string text;
  for (std::size_t i = 0; i < data.size(); i += 3) {
    const std::size_t have = std::min<std::size_t>(3, data.size() - i);
    unsigned word = 0;
    for (std::size_t k = 0; k < 3; ++k) word = word << 8 | (k < have ? data[i + k] : 0);
    for (std::size_t k = 0; k < 4; ++k) {
      text += k <= have ? kAlphabet[(word >> (18 - 6 * k)) & 63] : '=';
    }
  }
  return text;
}

// The text with CR LF after every 15th complete group.
std::string ReferenceLines(const Bytes& data) {
  std::string text;
  std::size_t i = 0;
  for (; data.size() - i >= 45; i += 45) {
    text += ReferenceText(Bytes(data.begin() + static_cast<std::ptrdiff_t>(i),
                                data.begin() + static_cast<std::ptrdiff_t>(i + 45)));
    text += "\r\n";
  }
  return text + ReferenceText(Bytes(data.begin() + static_cast<std::ptrdiff_t>(i), data.end()));
}

// The bytes of the leading groups of four alphabet characters, at most
// `groups` of them.
Bytes ReferenceGroups(const std::string& text, std::size_t groups) {
  Bytes bytes;
  for (std::size_t g = 0; g < groups && 4 * g + 4 <= text.size(); ++g) {
    unsigned word = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const int v = ValueOf(static_cast<unsigned char>(text[4 * g + k]));
      if (v < 0) return bytes;
      word = word << 6 | static_cast<unsigned>(v);
    }
    bytes.push_back(static_cast<unsigned char>(word >> 16));
    bytes.push_back(static_cast<unsigned char>(word >> 8));
    bytes.push_back(static_cast<unsigned char>(word));
  }
  return bytes;
}

// The bytes of the leading whole lines of 60 alphabet characters and CR LF,
// at most `lines` of them.
Bytes ReferenceLinesDecoded(const std::string& text, std::size_t lines) {
  Bytes bytes;
  for (std::size_t k = 0; k < lines && 62 * k + 62 <= text.size(); ++k) {
    const std::string line = text.substr(62 * k, 62);
    const Bytes decoded = ReferenceGroups(line, 15);
    if (decoded.size() != 45 || line[60] != '\r' || line[61] != '\n') break;
    bytes.insert(bytes.end(), decoded.begin(), decoded.end());
  }
  return bytes;
}

// ---- The kernels, on blocks of exactly the right size -----------------------

template <typename T>
std::unique_ptr<T[]> Exact(const T* data, std::size_t n) {
  auto block = std::make_unique<T[]>(n);
  std::copy(data, data + n, block.get());
  return block;
}

std::unique_ptr<unsigned char[]> ExactCopy(const Bytes& data) {
  return Exact(data.data(), data.size());
}

std::unique_ptr<unsigned char[]> ExactCopy(const std::string& text) {
  return Exact(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::string EncodeGroups(const Bytes& data) {
  const std::size_t groups = data.size() / 3;
  const auto in = ExactCopy(data);
  const auto out = std::make_unique<char[]>(4 * groups);
  kernels::EncodeGroups(in.get(), groups, out.get());
  return std::string(out.get(), 4 * groups);
}

std::string EncodeText(const Bytes& data) {
  const std::size_t length = (data.size() + 2) / 3 * 4;
  const auto in = ExactCopy(data);
  const auto out = std::make_unique<char[]>(length);
  kernels::EncodeText(in.get(), data.size(), out.get());
  return std::string(out.get(), length);
}

std::string EncodeLines(const Bytes& data) {
  const std::size_t length = kernels::LinesLength(data.size());
  const auto in = ExactCopy(data);
  const auto out = std::make_unique<char[]>(length);
  EXPECT_EQ(kernels::EncodeLines(in.get(), data.size(), out.get()), length);
  return std::string(out.get(), length);
}

Bytes DecodeGroups(const std::string& text, std::size_t groups) {
  const auto in = ExactCopy(text);
  const auto out = std::make_unique<unsigned char[]>(3 * groups);
  const std::size_t decoded = kernels::DecodeGroups(in.get(), groups, out.get());
  EXPECT_LE(decoded, groups);
  return Bytes(out.get(), out.get() + 3 * std::min(decoded, groups));
}

Bytes DecodeLines(const std::string& text, std::size_t lines) {
  const auto in = ExactCopy(text);
  const auto out = std::make_unique<unsigned char[]>(45 * lines);
  const std::size_t decoded = kernels::DecodeLines(in.get(), text.size(), lines, out.get());
  EXPECT_LE(decoded, lines);
  return Bytes(out.get(), out.get() + 45 * std::min(decoded, lines));
}

Bytes RandomBytes(std::mt19937& random, std::size_t n) {
  Bytes data(n);
  for (auto& b : data) b = static_cast<unsigned char>(random());
  return data;
}

std::string RandomText(std::mt19937& random, std::size_t groups) {
  std::string text(4 * groups, ' ');
  for (char& c : text) c = kAlphabet[random() % 64];
  return text;
}

class Base64KernelsTest : public pelvane_test::EverySimdTarget {};
PELVANE_INSTANTIATE_FOR_EVERY_SIMD_TARGET(Base64KernelsTest);

// The reference itself, against RFC 4648's vectors and python3's
// base64.b64encode of the bytes 0 to 255; and the kernels against both.
TEST_P(Base64KernelsTest, PublishedVectors) {
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [data, text] : vectors) {
    const Bytes bytes = BytesOf(data);
    EXPECT_EQ(ReferenceText(bytes), text);
    EXPECT_EQ(EncodeText(bytes), text);
    EXPECT_EQ(EncodeLines(bytes), text);
  }
  const Bytes every = BytesOf(AllBytes());
  const std::string python =
      "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+P0BB"
      "QkNERUZHSElKS0xNTk9QUVJTVFVWV1hZWltcXV5fYGFiY2RlZmdoaWprbG1ub3BxcnN0dXZ3eHl6e3x9fn+AgYKD"
      "hIWGh4iJiouMjY6PkJGSk5SVlpeYmZqbnJ2en6ChoqOkpaanqKmqq6ytrq+wsbKztLW2t7i5uru8vb6/wMHCw8TF"
      "xsfIycrLzM3Oz9DR0tPU1dbX2Nna29zd3t/g4eLj5OXm5+jp6uvs7e7v8PHy8/T19vf4+fr7/P3+/w==";
  EXPECT_EQ(ReferenceText(every), python);
  EXPECT_EQ(EncodeText(every), python);
  EXPECT_EQ(DecodeGroups(python, python.size() / 4 - 1),
            Bytes(every.begin(), every.begin() + 3 * (python.size() / 4 - 1)));
}

// Every length up to 300 bytes: the groups alone, the padded text and the
// text in lines, and the groups and lines decoded back.
TEST_P(Base64KernelsTest, EncodeAndDecodeEveryLength) {
  std::mt19937 random(12);
  for (std::size_t n = 0; n <= 300; ++n) {
    for (const Bytes& data : {RandomBytes(random, n), Bytes(n, 0x00), Bytes(n, 0xFF)}) {
      const std::string text = ReferenceText(data);
      ASSERT_EQ(EncodeGroups(data), text.substr(0, 4 * (n / 3))) << n;
      ASSERT_EQ(EncodeText(data), text) << n;
      const std::string lines = ReferenceLines(data);
      ASSERT_EQ(EncodeLines(data), lines) << n;

      const std::string groups = text.substr(0, 4 * (n / 3));
      ASSERT_EQ(DecodeGroups(groups, n / 3), Bytes(data.begin(), data.begin() + 3 * (n / 3)));
      ASSERT_EQ(DecodeLines(lines, n / 45), Bytes(data.begin(), data.begin() + 45 * (n / 45)));
    }
  }
}

// Every byte value at every place of a text of 40 groups (across two 64-byte
// blocks and a tail): the decoder stops before the group it spoils, or goes
// through when the byte is in the alphabet.
TEST_P(Base64KernelsTest, DecodeGroupsStopsBeforeAnyGroupOutsideTheAlphabet) {
  std::mt19937 random(34);
  const std::string clean = RandomText(random, 40);
  for (std::size_t at = 0; at < clean.size(); ++at) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string text = clean;
      text[at] = static_cast<char>(byte);
      ASSERT_EQ(DecodeGroups(text, 40), ReferenceGroups(text, 40)) << at << " " << byte;
    }
  }
}

// A text of three lines with every byte value at every place, and the text
// cut short at every length: only whole, well-formed lines are decoded.
TEST_P(Base64KernelsTest, DecodeLinesTakesOnlyWholeWellFormedLines) {
  std::mt19937 random(56);
  std::string clean;
  for (int k = 0; k < 3; ++k) clean += RandomText(random, 15) + "\r\n";
  for (std::size_t at = 0; at < clean.size(); ++at) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string text = clean;
      text[at] = static_cast<char>(byte);
      ASSERT_EQ(DecodeLines(text, 3), ReferenceLinesDecoded(text, 3)) << at << " " << byte;
    }
  }
  for (std::size_t n = 0; n <= clean.size(); ++n) {
    const std::string cut = clean.substr(0, n);
    for (std::size_t lines = 0; lines <= 3; ++lines) {
      ASSERT_EQ(DecodeLines(cut, lines), ReferenceLinesDecoded(cut, lines)) << n << " " << lines;
    }
  }
}

// Random texts with a few bytes changed at random: groups and lines.
TEST_P(Base64KernelsTest, DecodeMatchesReferenceOnMutatedTexts) {
  std::mt19937 random(78);
  for (int round = 0; round < 3000; ++round) {
    const std::size_t n = random() % 400;
    std::string text = round % 2 == 0 ? RandomText(random, n / 4) : EncodeLines(RandomBytes(random, n));
    for (int changes = static_cast<int>(random() % 3); changes > 0 && !text.empty(); --changes) {
      text[random() % text.size()] = static_cast<char>(random());
    }
    ASSERT_EQ(DecodeGroups(text, text.size() / 4), ReferenceGroups(text, text.size() / 4));
    ASSERT_EQ(DecodeLines(text, text.size() / 62), ReferenceLinesDecoded(text, text.size() / 62));
  }
}

}  // namespace
