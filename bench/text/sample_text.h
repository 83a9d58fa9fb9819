// Sample texts for the text benchmarks: Italian-looking prose in
// Windows-1252, mixed case, with accented letters now and then.
#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace text_bench {

// Words of 1 to 10 letters of either case (about one in sixteen an accented
// letter of the upper half), separated by a space or by ", ".
inline std::string MixedCaseProse(std::size_t size, unsigned seed = 11) {
  static constexpr char kLetters[] =
      "abcdefghilmnopqrstuvzABCDEFGHILMNOPQRSTUVZ\xE0\xE8\xE9\xEC\xF2\xF9\xC0\xC8";
  std::mt19937 rng(seed);
  std::string text;
  text.reserve(size + 16);
  while (text.size() < size) {
    const int length = 1 + static_cast<int>(rng() % 10);
    for (int i = 0; i < length; ++i) {
      const bool accented = rng() % 16 == 0;
      text.push_back(accented ? kLetters[42 + rng() % 8] : kLetters[rng() % 42]);
    }
    text.append(rng() % 4 == 0 ? ", " : " ");
  }
  text.resize(size);
  return text;
}

}  // namespace text_bench
