// The string forms of base64, one character at a time. The encoder is the
// stream encoder over strings; the decoder passes over characters and writes
// its bytes at places of its own, not at the stream decoder's (see base64.h).
#include <cstddef>
#include <string>

#include "pelvane/encoding/base64.h"
#include "pelvane/encoding/base64_rules.h"

namespace base64 {

bool encode(const std::string& input, std::string& output) {
  if (input.empty()) return false;
  // The output is emptied before the input is read.
  if (&input == &output) {
    const std::string copy = input;
    return encode(copy, output);
  }
  const std::size_t n = input.size();
  output.clear();
  output.reserve((n + 2) / 3 * 4 + n / 45 * 2);
  std::size_t p = 0;
  rules::EncodeLines(
      [&](unsigned char& byte) {
        if (p == n) return false;
        byte = static_cast<unsigned char>(input[p++]);
        return true;
      },
      [&output](char c) { output.push_back(c); });
  return true;
}

bool decode(const std::string& input, std::string& output) {
  if (&input == &output) {
    const std::string copy = input;
    return decode(copy, output);
  }
  const std::size_t n = input.size();
  output.clear();
  std::size_t p = 0;
  auto at = [&input](std::size_t i) {
    return static_cast<unsigned char>(input[i]);
  };
  // Passes over what is not accepted; true when the text goes on after it.
  auto more = [&] {
    while (p < n && !rules::IsAccepted(at(p))) ++p;
    return p < n;
  };
  auto put = [&output](unsigned char byte) {
    output.push_back(static_cast<char>(byte));
  };

  for (;;) {
    // Line breaks between groups are passed over like any other, so the
    // string encoder's own output reads back.
    if (!more()) return true;
    const unsigned a = rules::ValueOf(at(p++));
    if (!more()) return false;
    const unsigned b = rules::ValueOf(at(p++));
    // Each byte is written only once an accepted character follows the
    // characters it comes from.
    if (!more()) return false;
    put(rules::Byte1(a, b));

    const unsigned char third = at(p++);
    if (!more()) return false;
    if (third == rules::kPad) return true;
    const unsigned c = rules::ValueOf(third);
    put(rules::Byte2(b, c));

    const unsigned char fourth = at(p);
    if (fourth == rules::kPad) return true;
    put(rules::Byte3(c, rules::ValueOf(fourth)));
    ++p;
  }
}

}  // namespace base64
