// The group arithmetic every base64 form shares: the alphabet, the value of a
// character, which characters the stream and string decoders accept, the
// bytes of a group, and the line-breaking encoder of the stream and string
// forms. Internal to encoding/; not installed.
#pragma once

#include <array>

namespace base64::rules {

inline constexpr char kAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
inline constexpr char kPad = '=';

// The value every character outside the alphabet takes, '=' included. It
// enters the byte formulas unchanged.
inline constexpr unsigned char kNotInAlphabet = 255;

// Value of each character code 0 to 127; codes of 128 or more lie outside the
// table and are read through ValueOf().
inline constexpr std::array<unsigned char, 128> kReverse = [] {
  std::array<unsigned char, 128> table{};
  table.fill(kNotInAlphabet);
  for (unsigned char v = 0; v < 64; ++v) {
    table[static_cast<unsigned char>(kAlphabet[v])] = v;
  }
  return table;
}();

constexpr unsigned char ValueOf(unsigned char c) {
  return c < kReverse.size() ? kReverse[c] : kNotInAlphabet;
}

constexpr bool InAlphabet(unsigned char c) { return ValueOf(c) < 64; }

// The stream and string decoders pass over every other byte.
constexpr bool IsAccepted(unsigned char c) {
  return InAlphabet(c) || c == kPad;
}

// Bytes of a group from its four values (each 0 to 63, or 255), each in 8
// bits: only the low 8 bits of every shifted value count.
constexpr unsigned char Byte1(unsigned a, unsigned b) {
  return static_cast<unsigned char>((a << 2) | (b >> 4));
}
constexpr unsigned char Byte2(unsigned b, unsigned c) {
  return static_cast<unsigned char>((b << 4) | (c >> 2));
}
constexpr unsigned char Byte3(unsigned c, unsigned d) {
  return static_cast<unsigned char>((c << 6) | d);
}

// Characters of a group x, y, z (missing bytes passed as 0).
constexpr char Char1(unsigned char x) { return kAlphabet[x >> 2]; }
constexpr char Char2(unsigned char x, unsigned char y) {
  return kAlphabet[((x & 3) << 4) | (y >> 4)];
}
constexpr char Char3(unsigned char y, unsigned char z) {
  return kAlphabet[((y & 15) << 2) | (z >> 6)];
}
constexpr char Char4(unsigned char z) { return kAlphabet[z & 63]; }

// What the buffer decoders throw, with std::out_of_range, for a text that is
// not a whole number of groups or that goes on after a group cut short.
inline constexpr char kInvalidSubscript[] = "invalid vector subscript";

// CR LF follows every 15th complete group, i.e. every 60 characters.
inline constexpr int kLineLength = 60;

// Encodes with line breaks, one byte and one character at a time.
// `read(unsigned char&)` returns false at the end of the input; `write(char)`
// appends one character.
template <typename Read, typename Write>
void EncodeLines(Read read, Write write) {
  int line = 0;
  unsigned char x, y, z;
  while (read(x)) {
    write(Char1(x));
    const bool have_y = read(y);
    if (!have_y) y = 0;
    write(Char2(x, y));
    if (!have_y) {
      write(kPad);
      write(kPad);
      return;
    }
    const bool have_z = read(z);
    if (!have_z) z = 0;
    write(Char3(y, z));
    if (!have_z) {
      write(kPad);
      return;
    }
    write(Char4(z));
    line += 4;
    if (line == kLineLength) {
      write('\r');
      write('\n');
      line = 0;
    }
  }
}

}  // namespace base64::rules
