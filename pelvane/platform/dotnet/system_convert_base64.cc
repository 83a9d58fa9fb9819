// Base64 decoding by the runtime's rules, in two ways. Text without white
// space, padded only at its end (nearly all text), is decoded in one pass:
// its length gives the result's size, and per-place tables give each
// character's bits in its group, with a mark for anything unusual. Any other
// text, and text in which that pass meets anything unusual, takes the exact
// path: a pass that checks the shape and counts, then one that decodes.
//
// Narrow text runs its whole groups through the SIMD base64 block
// kernels: on groups of four alphabet characters the runtime's rules and the
// kernels give the same bytes, and the kernels stop before any other group.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pelvane/platform/base64_kernels.h"
#include "pelvane/platform/dotnet/base64_runtime.h"
#include "pelvane/platform/dotnet/exception.h"
#include "pelvane/platform/dotnet/system_convert.h"

namespace System {
namespace {

constexpr char kInvalidCharacter[] =
    "The input is not a valid Base-64 string as it contains a non-base 64 character, "
    "more than two padding characters, or an illegal character among the padding characters.";
constexpr char kInvalidLength[] = "Invalid length for a Base-64 char array or string.";

constexpr std::uint8_t kSkip = 0xFE;     // white space
constexpr std::uint8_t kPad = 0xFD;      // '='
constexpr std::uint8_t kInvalid = 0xFF;  // anything else outside the alphabet

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Indexed by character below 256; every character from 128 up is invalid.
constexpr std::array<std::uint8_t, 256> kClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  classes.fill(kInvalid);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    classes[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
  }
  for (char c : {'\t', '\n', '\r', ' '}) classes[static_cast<unsigned char>(c)] = kSkip;
  classes['='] = kPad;
  return classes;
}();

template <typename Char>
std::uint8_t ClassOf(Char c) {
  const auto value = static_cast<std::uint32_t>(c);
  return value < 256 ? kClasses[value] : kInvalid;
}

// ---- The exact path --------------------------------------------------------

// Checks the characters and the shape, and returns the decoded length.
template <typename Char>
std::size_t CheckedLength(std::basic_string_view<Char> text) {
  std::size_t sextets = 0;
  std::size_t pads = 0;
  for (const Char c : text) {
    const std::uint8_t cls = ClassOf(c);
    if (cls == kSkip) continue;
    if (cls == kInvalid) throw FormatException(kInvalidCharacter);
    if (cls == kPad) {
      ++pads;
    } else if (pads > 0) {
      throw FormatException(kInvalidCharacter);  // data after padding
    } else {
      ++sextets;
    }
  }
  if (pads > 2) throw FormatException(kInvalidCharacter);
  if ((sextets + pads) % 4 != 0) throw FormatException(kInvalidLength);
  // A last group of one sextet and three pads is excluded by the two checks
  // above, so the leftover sextets are 0, 2 or 3 and always make whole bytes.
  return sextets / 4 * 3 + (sextets % 4 == 0 ? 0 : sextets % 4 - 1);
}

// Decodes text that CheckedLength accepted.
template <typename Char>
void DecodeChecked(std::basic_string_view<Char> text, Byte* out) {
  std::uint32_t bits = 0;
  int bit_count = 0;
  for (const Char c : text) {
    const std::uint8_t cls = ClassOf(c);
    if (cls == kSkip) continue;
    if (cls == kPad) break;
    bits = (bits << 6) | cls;
    bit_count += 6;
    if (bit_count >= 8) {
      bit_count -= 8;
      *out++ = static_cast<Byte>(bits >> bit_count);
      bits &= (1u << bit_count) - 1;
    }
  }
}

// ---- The one-pass path -------------------------------------------------------

// Set in a group's word when one of its characters is not in the alphabet.
constexpr std::uint32_t kUnusual = 0xFF000000u;

// kPlace[k][c]: the bits of character c in place k of a group's 24-bit word,
// or kUnusual.
constexpr std::array<std::array<std::uint32_t, 256>, 4> kPlace = [] {
  std::array<std::array<std::uint32_t, 256>, 4> place{};
  for (unsigned c = 0; c < 256; ++c) {
    for (unsigned k = 0; k < 4; ++k) {
      place[k][c] = kClasses[c] < 64 ? std::uint32_t{kClasses[c]} << (18 - 6 * k) : kUnusual;
    }
  }
  return place;
}();

template <typename Char>
std::uint32_t GroupWord(const Char* in) {
  if constexpr (sizeof(Char) == 1) {
    return kPlace[0][static_cast<unsigned char>(in[0])] | kPlace[1][static_cast<unsigned char>(in[1])] |
           kPlace[2][static_cast<unsigned char>(in[2])] | kPlace[3][static_cast<unsigned char>(in[3])];
  } else {
    const auto wide = static_cast<std::uint32_t>(in[0] | in[1] | in[2] | in[3]);
    if (wide >= 256) return kUnusual;
    return kPlace[0][in[0]] | kPlace[1][in[1]] | kPlace[2][in[2]] | kPlace[3][in[3]];
  }
}

// The number of '=' that end `text`, a non-empty multiple of four characters
// long, when the last group is padded as plain text pads it: "xxxx", "xxx="
// or "xx=="; -1 for any other ending.
template <typename Char>
int PlainPadding(std::basic_string_view<Char> text) {
  const bool third = text[text.size() - 2] == '=';
  const bool fourth = text.back() == '=';
  if (third && !fourth) return -1;
  return static_cast<int>(third) + static_cast<int>(fourth);
}

// Decodes plain text (see PlainPadding) into `out`, which has room for its
// bytes; false, with `out` partly written, when a character is not where
// plain text has it.
template <typename Char>
bool DecodePlain(std::basic_string_view<Char> text, int pads, Byte* out) {
  const Char* in = text.data();
  const std::size_t groups = text.size() / 4;
  std::size_t g = 0;
  if constexpr (sizeof(Char) == 1) {
    g = pelvane::platform::base64_kernels::DecodeGroups(
        reinterpret_cast<const unsigned char*>(in), groups - 1, out);
    in += 4 * g;
    out += 3 * g;
  }
  for (; g + 1 < groups; ++g, in += 4, out += 3) {
    const std::uint32_t word = GroupWord(in);
    if ((word & kUnusual) != 0) return false;
    out[0] = static_cast<Byte>(word >> 16);
    out[1] = static_cast<Byte>(word >> 8);
    out[2] = static_cast<Byte>(word);
  }
  // The last group, its padding read as 'A' (no bits): the leftover bits
  // before the padding may be non-zero and are dropped.
  Char last[4] = {in[0], in[1], in[2], in[3]};
  if (pads >= 1) last[3] = 'A';
  if (pads == 2) last[2] = 'A';
  const std::uint32_t word = GroupWord(last);
  if ((word & kUnusual) != 0) return false;
  out[0] = static_cast<Byte>(word >> 16);
  if (pads <= 1) out[1] = static_cast<Byte>(word >> 8);
  if (pads == 0) out[2] = static_cast<Byte>(word);
  return true;
}

Int32 ArrayLength(std::size_t length) {
  if (length > static_cast<std::size_t>(INT32_MAX)) throw OutOfMemoryException();
  return static_cast<Int32>(length);
}

// Decodes `text` into a result made by `make(length)`, whose bytes `data`
// gives.
template <typename Char, typename Result, typename Make, typename Data>
Result Decode(std::basic_string_view<Char> text, Make make, Data data) {
  if (!text.empty() && text.size() % 4 == 0) {
    if (const int pads = PlainPadding(text); pads >= 0) {
      const std::size_t length = text.size() / 4 * 3 - static_cast<std::size_t>(pads);
      Result result = make(ArrayLength(length));
      if (DecodePlain(text, pads, data(result))) return result;
    }
  }
  const std::size_t length = CheckedLength(text);
  Result result = make(ArrayLength(length));
  if (length > 0) DecodeChecked(text, data(result));
  return result;
}

template <typename Char>
Array<Byte> ToArray(std::basic_string_view<Char> text) {
  return Decode<Char, Array<Byte>>(
      text, [](Int32 length) { return Array<Byte>::New(length); },
      [](const Array<Byte>& array) { return array.Pin().data(); });
}

}  // namespace

namespace detail {

Array<Byte> DecodeBase64ToArray(std::u16string_view text) { return ToArray(text); }
Array<Byte> DecodeBase64ToArray(std::string_view ansi) { return ToArray(ansi); }

std::vector<Byte> DecodeBase64ToVector(std::string_view ansi) {
  return Decode<char, std::vector<Byte>>(
      ansi, [](Int32 length) { return std::vector<Byte>(static_cast<std::size_t>(length)); },
      [](std::vector<Byte>& bytes) { return bytes.data(); });
}

}  // namespace detail

Array<Byte> Convert::FromBase64String(const String& s) {
  if (s == nullptr) throw ArgumentNullException("s");
  return detail::DecodeBase64ToArray(s.View());
}

}  // namespace System
