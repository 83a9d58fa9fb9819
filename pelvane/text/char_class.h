// Single-character tests over fixed ASCII byte ranges.
//
// The byte is taken as unsigned and tested against fixed ranges, whatever the
// locale or code page: no byte from 0x80 up is a letter, digit or control
// character, accented letters included. None consults the runtime library's
// character classification. `IsLetter`, `IsDigit` and `IsLetterOrDigit`
// return an `int` of 1 or 0.
#pragma once

// True for byte values 0x00 to 0x1F; 0x7F and 0x80-0xFF are not controls.
constexpr bool IsCharacterControl(char c) {
  return static_cast<unsigned char>(c) <= 0x1F;
}

// 1 for 'A' to 'Z' and 'a' to 'z', else 0.
constexpr int IsLetter(char ch) {
  // Setting bit 5 maps 'A'-'Z' onto 'a'-'z' and no other byte into that range.
  const unsigned char folded = static_cast<unsigned char>(ch) | 0x20;
  return folded >= 'a' && folded <= 'z' ? 1 : 0;
}

// 1 for '0' to '9', else 0.
constexpr int IsDigit(char ch) {
  return static_cast<unsigned char>(ch) >= '0' &&
                 static_cast<unsigned char>(ch) <= '9'
             ? 1
             : 0;
}

// 1 for an ASCII letter or digit, else 0.
constexpr int IsLetterOrDigit(char ch) { return IsLetter(ch) | IsDigit(ch); }
