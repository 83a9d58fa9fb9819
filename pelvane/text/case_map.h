// Letter case of the case locale: Italian (Italy) with its ANSI code page,
// Windows-1252.
//
// Every mapping takes one byte and gives one byte, so strings never change
// length; no multi-byte sequence is recognised. Besides 'A'-'Z' with
// 'a'-'z', the code page's upper-half letters that have a counterpart of the
// other case in the code page map too: 0xC0-0xD6 with 0xE0-0xF6, 0xD8-0xDE
// with 0xF8-0xFE, 0x8A/0x9A, 0x8C/0x9C, 0x8E/0x9E and 0x9F/0xFF. Every other
// byte maps to itself (0xD7 and 0xF7, the multiplication and division signs,
// and 0xDF, sharp s, among them). The mapping is fixed data, independent of
// any locale installed on the host, and never fails.
//
// `makeLower` is the one exception: it lowers 'A'-'Z' only, as the C runtime's
// `tolower` does in the "C" locale, and leaves the upper half alone.
//
// These are global names, as is the C library's `toupper(int)`: call them
// qualified (`::toupper(s)`) where argument-dependent lookup could also find
// `std` candidates.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace case_map_internal {

// The pairs of the code page as (upper, lower), one row per run of pairs.
struct CaseRun {
  unsigned char upper_first;
  unsigned char lower_first;
  unsigned char count;
};
inline constexpr CaseRun kCaseRuns[] = {
    {0x41, 0x61, 26},  // A-Z
    {0xC0, 0xE0, 23},  // A grave .. O diaeresis
    {0xD8, 0xF8, 7},   // O stroke .. thorn
    {0x8A, 0x9A, 1},   // S caron
    {0x8C, 0x9C, 1},   // ligature OE
    {0x8E, 0x9E, 1},   // Z caron
    {0x9F, 0xFF, 1},   // Y diaeresis
};

using CaseTable = std::array<unsigned char, 256>;

constexpr CaseTable MakeCaseTable(bool to_upper) {
  CaseTable table{};
  for (std::size_t b = 0; b < 256; ++b) table[b] = static_cast<unsigned char>(b);
  for (const CaseRun& run : kCaseRuns) {
    for (std::size_t i = 0; i < run.count; ++i) {
      if (to_upper) {
        table[run.lower_first + i] =
            static_cast<unsigned char>(run.upper_first + i);
      } else {
        table[run.upper_first + i] =
            static_cast<unsigned char>(run.lower_first + i);
      }
    }
  }
  return table;
}

inline constexpr CaseTable kToUpper = MakeCaseTable(true);
inline constexpr CaseTable kToLower = MakeCaseTable(false);

}  // namespace case_map_internal

// The byte `ch` in upper or lower case.
constexpr char toupper(char ch) {
  return static_cast<char>(
      case_map_internal::kToUpper[static_cast<unsigned char>(ch)]);
}
constexpr char tolower(char ch) {
  return static_cast<char>(
      case_map_internal::kToLower[static_cast<unsigned char>(ch)]);
}

// In place; return a reference to `s`. `makeUpper` is the same as `upper`.
std::string& upper(std::string& s);
std::string& lower(std::string& s);
std::string& makeUpper(std::string& s);
// 'A'-'Z' only; every other byte is left as it is.
std::string& makeLower(std::string& s);

// New strings; `s` is left unchanged.
std::string toupper(const std::string& s);
std::string tolower(const std::string& s);
