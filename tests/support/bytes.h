// Byte strings for test tables: every byte value, bytes written as hex
// pairs so that tables pasted from python3 (`bytes.hex(' ')`, `.hex()`) read
// as they print, and a text's bytes as the byte vector the APIs take.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelvane_test {

// The 256 byte values in order, NUL included.
inline std::string AllBytes() {
  std::string bytes(256, '\0');
  for (std::size_t b = 0; b < bytes.size(); ++b) bytes[b] = static_cast<char>(b);
  return bytes;
}

// "01 0a FF" or "010aff" -> "\x01\x0a\xff": pairs of hex digits, in either
// case, with spaces allowed between the pairs.
inline std::string BytesFromHex(std::string_view hex) {
  const auto digit = [](char c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
  };
  std::string bytes;
  std::size_t i = 0;
  while (i + 1 < hex.size()) {
    if (hex[i] == ' ') {
      ++i;
    } else {
      bytes += static_cast<char>(digit(hex[i]) << 4 | digit(hex[i + 1]));
      i += 2;
    }
  }
  return bytes;
}

// The bytes of `text`, NULs included, as a byte vector.
inline std::vector<unsigned char> BytesOf(std::string_view text) {
  return std::vector<unsigned char>(text.begin(), text.end());
}

}  // namespace pelvane_test
