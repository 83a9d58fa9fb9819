// The stream forms of base64: one character at a time through the streams'
// own single-character read and write, so that any stream buffer works and
// the input is left exactly where decoding stopped.
#include <istream>
#include <ostream>

#include "pelvane/encoding/base64.h"
#include "pelvane/encoding/base64_rules.h"

namespace base64 {
namespace {

// Both forms read from the beginning, whatever was read before. A stream that
// cannot be positioned is left failed, so nothing is read from it.
void Rewind(std::istream& input) {
  input.clear();
  input.seekg(0);
}

// Reads up to and including the next accepted character; false when a read
// fails first (end of input, or an input that is not in a good state).
bool NextAccepted(std::istream& input, unsigned char& c) {
  char ch;
  while (input.get(ch)) {
    c = static_cast<unsigned char>(ch);
    if (rules::IsAccepted(c)) return true;
  }
  return false;
}

void Put(std::ostream& output, unsigned char byte) {
  output.put(static_cast<char>(byte));
}

}  // namespace

bool encode(std::istream& input, std::ostream& output) {
  Rewind(input);
  rules::EncodeLines(
      [&input](unsigned char& byte) {
        char ch;
        if (!input.get(ch)) return false;
        byte = static_cast<unsigned char>(ch);
        return true;
      },
      [&output](char c) { output.put(c); });
  return true;
}

bool decode(std::istream& input, std::ostream& output) {
  Rewind(input);
  unsigned char first, second, third, fourth;
  for (;;) {
    if (!NextAccepted(input, first)) return true;
    if (!NextAccepted(input, second)) return false;
    // A '=' in the first or second place is taken with its value, 255.
    const unsigned a = rules::ValueOf(first);
    const unsigned b = rules::ValueOf(second);
    Put(output, rules::Byte1(a, b));

    if (!NextAccepted(input, third)) return false;
    if (third == rules::kPad) return true;
    const unsigned c = rules::ValueOf(third);
    Put(output, rules::Byte2(b, c));

    if (!NextAccepted(input, fourth)) return false;
    if (fourth == rules::kPad) return true;
    Put(output, rules::Byte3(c, rules::ValueOf(fourth)));
  }
}

}  // namespace base64
