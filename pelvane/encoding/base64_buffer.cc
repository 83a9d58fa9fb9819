// The buffer forms of base64, the ones on the program's hot paths.
//
// Encoder: a table of the two characters of every 12-bit value turns three
// bytes into four characters with two loads. Decoder: per-place tables give
// each character's value already shifted into its 24-bit group, with a mark
// above the group for characters outside the alphabet, so one test per four
// groups finds everything unusual; such a group takes the exact rules
// (base64_reference.h states them plainly), which the tests hold it to.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "pelvane/encoding/base64.h"
#include "pelvane/encoding/base64_rules.h"

namespace base64 {
namespace {

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// ---- Encoder --------------------------------------------------------------

// The characters of the 12-bit value v: the first in the low byte, so that a
// little-endian store writes them in order.
constexpr std::array<std::uint16_t, 4096> kPairs = [] {
  std::array<std::uint16_t, 4096> pairs{};
  for (unsigned v = 0; v < pairs.size(); ++v) {
    const auto first = static_cast<unsigned char>(rules::kAlphabet[v >> 6]);
    const auto second = static_cast<unsigned char>(rules::kAlphabet[v & 63]);
    pairs[v] = static_cast<std::uint16_t>(first | (second << 8));
  }
  return pairs;
}();

std::uint64_t LoadBigEndian64(const unsigned char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return __builtin_bswap64(w);
}

// Two groups: six bytes in (eight read), eight characters out.
void EncodeTwoGroups(const unsigned char* in, char* out) {
  const std::uint64_t w = LoadBigEndian64(in);
  const std::uint64_t chars =
      std::uint64_t{kPairs[w >> 52]} |
      std::uint64_t{kPairs[(w >> 40) & 0xFFF]} << 16 |
      std::uint64_t{kPairs[(w >> 28) & 0xFFF]} << 32 |
      std::uint64_t{kPairs[(w >> 16) & 0xFFF]} << 48;
  std::memcpy(out, &chars, sizeof chars);
}

void EncodeGroup(const unsigned char* in, char* out) {
  out[0] = rules::Char1(in[0]);
  out[1] = rules::Char2(in[0], in[1]);
  out[2] = rules::Char3(in[1], in[2]);
  out[3] = rules::Char4(in[2]);
}

// ---- Decoder --------------------------------------------------------------

// Set in a group's word when one of its characters is outside the alphabet.
constexpr std::uint32_t kUnusual = 0xFF000000u;

// kPlace[k][c]: the value of character c in place k of a group, shifted to
// its bits in the group's 24-bit word, or kUnusual.
constexpr std::array<std::array<std::uint32_t, 256>, 4> kPlace = [] {
  std::array<std::array<std::uint32_t, 256>, 4> place{};
  for (unsigned c = 0; c < 256; ++c) {
    const unsigned v = rules::ValueOf(static_cast<unsigned char>(c));
    for (unsigned k = 0; k < 4; ++k) {
      place[k][c] = v < 64 ? v << (18 - 6 * k) : kUnusual;
    }
  }
  return place;
}();

std::uint32_t GroupWord(const unsigned char* in) {
  return kPlace[0][in[0]] | kPlace[1][in[1]] | kPlace[2][in[2]] |
         kPlace[3][in[3]];
}

// Writes the six bytes of two groups' words, and two spare bytes after them.
void StoreTwoGroups(std::uint32_t w1, std::uint32_t w2, unsigned char* out) {
  const std::uint64_t bytes =
      __builtin_bswap64(std::uint64_t{w1} << 40 | std::uint64_t{w2} << 16);
  std::memcpy(out, &bytes, sizeof bytes);
}

[[noreturn]] void ThrowInvalidSubscript() {
  throw std::out_of_range(rules::kInvalidSubscript);
}

// A group that another group follows: it must give all three bytes. A
// character outside the alphabet in the first two places enters with 255.
void DecodeInnerGroup(const unsigned char* in, unsigned char* out) {
  const std::uint32_t word = GroupWord(in);
  if ((word & kUnusual) == 0) {
    out[0] = static_cast<unsigned char>(word >> 16);
    out[1] = static_cast<unsigned char>(word >> 8);
    out[2] = static_cast<unsigned char>(word);
    return;
  }
  const unsigned a = rules::ValueOf(in[0]), b = rules::ValueOf(in[1]);
  const unsigned c = rules::ValueOf(in[2]), d = rules::ValueOf(in[3]);
  // Cut short here, the result would have no room for the next group.
  if (c >= 64 || d >= 64) ThrowInvalidSubscript();
  out[0] = rules::Byte1(a, b);
  out[1] = rules::Byte2(b, c);
  out[2] = rules::Byte3(c, d);
}

// The last group; returns how many bytes it gives (1 to 3).
std::size_t DecodeLastGroup(const unsigned char* in, unsigned char* out) {
  const unsigned a = rules::ValueOf(in[0]), b = rules::ValueOf(in[1]);
  const unsigned c = rules::ValueOf(in[2]), d = rules::ValueOf(in[3]);
  out[0] = rules::Byte1(a, b);
  if (c >= 64) return 1;
  out[1] = rules::Byte2(b, c);
  if (d >= 64) return 2;
  out[2] = rules::Byte3(c, d);
  return 3;
}

}  // namespace

std::string encode(const std::vector<unsigned char>& data) {
  const std::size_t n = data.size();
  std::string text((n + 2) / 3 * 4, '\0');
  const unsigned char* in = data.data();
  char* out = text.data();
  std::size_t i = 0;
  if constexpr (kLittleEndian) {
    // Four steps of two groups each; every step reads two bytes beyond its
    // own six, so two bytes must be left over.
    for (; n - i >= 26; i += 24, out += 32) {
      EncodeTwoGroups(in + i, out);
      EncodeTwoGroups(in + i + 6, out + 8);
      EncodeTwoGroups(in + i + 12, out + 16);
      EncodeTwoGroups(in + i + 18, out + 24);
    }
  }
  for (; n - i >= 3; i += 3, out += 4) EncodeGroup(in + i, out);
  if (n - i == 1) {
    out[0] = rules::Char1(in[i]);
    out[1] = rules::Char2(in[i], 0);
    out[2] = out[3] = rules::kPad;
  } else if (n - i == 2) {
    out[0] = rules::Char1(in[i]);
    out[1] = rules::Char2(in[i], in[i + 1]);
    out[2] = rules::Char3(in[i + 1], 0);
    out[3] = rules::kPad;
  }
  return text;
}

std::vector<unsigned char> decode(const std::string& text) {
  // A last group that lacks characters would store past the result; fail
  // before reading any of it.
  if (text.size() % 4 != 0) ThrowInvalidSubscript();
  const std::size_t groups = text.size() / 4;
  std::vector<unsigned char> bytes(3 * groups);
  if (groups == 0) return bytes;
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  unsigned char* out = bytes.data();
  const std::size_t last = groups - 1;
  std::size_t g = 0;
  if constexpr (kLittleEndian) {
    // Four inner groups per step, stored as two runs of six bytes with 8-byte
    // stores whose two spare bytes land in the next group's place: a fifth
    // group must follow. A step with anything unusual takes its first group
    // by the exact rules and starts again after it.
    while (g + 5 <= groups) {
      const unsigned char* p = in + 4 * g;
      const std::uint32_t w1 = GroupWord(p), w2 = GroupWord(p + 4);
      const std::uint32_t w3 = GroupWord(p + 8), w4 = GroupWord(p + 12);
      if (((w1 | w2 | w3 | w4) & kUnusual) != 0) {
        DecodeInnerGroup(p, out + 3 * g);
        ++g;
        continue;
      }
      StoreTwoGroups(w1, w2, out + 3 * g);
      StoreTwoGroups(w3, w4, out + 3 * g + 6);
      g += 4;
    }
  }
  for (; g < last; ++g) DecodeInnerGroup(in + 4 * g, out + 3 * g);
  bytes.resize(3 * last + DecodeLastGroup(in + 4 * last, out + 3 * last));
  return bytes;
}

std::shared_ptr<std::vector<unsigned char>> decode_shared(
    const std::string& text) {
  return std::make_shared<std::vector<unsigned char>>(decode(text));
}

}  // namespace base64
