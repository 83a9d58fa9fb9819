#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

constexpr std::array<std::uint8_t, 128> MakeClasses() {
  std::array<std::uint8_t, 128> classes{};
  classes.fill(kInvalid);
  constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    classes[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
  }
  for (char c : {'\t', '\n', '\r', ' '}) classes[static_cast<unsigned char>(c)] = kSkip;
  classes['='] = kPad;
  return classes;
}

constexpr std::array<std::uint8_t, 128> kClasses = MakeClasses();

std::uint8_t ClassOf(char16_t c) { return c < 128 ? kClasses[c] : kInvalid; }

}  // namespace

Array<Byte> Convert::FromBase64String(const String& s) {
  if (s == nullptr) throw ArgumentNullException("s");
  const std::u16string_view text = s.View();

  // First pass: check the characters and the shape, and count the sextets.
  std::size_t sextets = 0;
  std::size_t pads = 0;
  for (const char16_t c : text) {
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
  const std::size_t length = sextets / 4 * 3 + (sextets % 4 == 0 ? 0 : sextets % 4 - 1);
  if (length > static_cast<std::size_t>(INT32_MAX)) throw OutOfMemoryException();

  Array<Byte> bytes = Array<Byte>::New(static_cast<Int32>(length));
  const auto pinned = bytes.Pin();
  Byte* const out = pinned.data();
  std::size_t written = 0;
  std::uint32_t bits = 0;
  int bit_count = 0;
  for (const char16_t c : text) {
    const std::uint8_t cls = ClassOf(c);
    if (cls == kSkip) continue;
    if (cls == kPad) break;
    bits = (bits << 6) | cls;
    bit_count += 6;
    if (bit_count >= 8) {
      bit_count -= 8;
      out[written++] = static_cast<Byte>(bits >> bit_count);
      bits &= (1u << bit_count) - 1;
    }
  }
  return bytes;
}

}  // namespace System
