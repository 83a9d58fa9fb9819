// Sample texts for the text benchmarks (Italian-looking prose in
// Windows-1252, mixed case, with accented letters now and then), and the
// case table a caller would write by hand for the baselines.
#pragma once

#include <array>
#include <cstddef>
#include <random>
#include <string>

namespace text_bench {

// Words of 1 to 10 letters of either case (about one in sixteen an accented
// letter of the upper half), separated by a space or by ", ".
inline std::string MixedCaseProse(std::size_t size, unsigned seed = 11) {
  static constexpr char kLetters[] =
      "abcdefghilmnopqrstuvzABCDEFGHILMNOPQRSTUVZ"
      "\xE0\xE8\xE9\xEC\xF2\xF9\xC0\xC8";
  std::mt19937 rng(seed);
  std::string text;
  text.reserve(size + 16);
  while (text.size() < size) {
    const int length = 1 + static_cast<int>(rng() % 10);
    for (int i = 0; i < length; ++i) {
      const bool accented = rng() % 16 == 0;
      text.push_back(accented ? kLetters[42 + rng() % 8]
                              : kLetters[rng() % 42]);
    }
    text.append(rng() % 4 == 0 ? ", " : " ");
  }
  text.resize(size);
  return text;
}

// Windows-1252 upper or lower case as a 256-byte table, written here
// independently of the library's: letters of the two halves 0x20 apart,
// the multiplication and division signs excepted, and four odd pairs.
inline std::array<unsigned char, 256> HandCaseTable(bool to_upper) {
  std::array<unsigned char, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<unsigned char>(b);
  for (int b = 0; b < 256; ++b) {
    const bool capital =
        (b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7);
    if (!capital) continue;
    if (to_upper) {
      table[b + 0x20] = static_cast<unsigned char>(b);
    } else {
      table[b] = static_cast<unsigned char>(b + 0x20);
    }
  }
  constexpr int kOddPairs[][2] = {
      {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};
  for (const auto& pair : kOddPairs) {
    if (to_upper) {
      table[pair[1]] = static_cast<unsigned char>(pair[0]);
    } else {
      table[pair[0]] = static_cast<unsigned char>(pair[1]);
    }
  }
  return table;
}

}  // namespace text_bench
