// Slow, obviously correct forms of the base64 buffer encoder and decoders,
// kept beside the fast ones in base64_buffer.cc; the tests hold the fast forms
// to these on random inputs. Each step below is one rule of the buffer forms,
// in order, with every read and store checked. Internal; not installed.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "pelvane/encoding/base64_rules.h"

namespace base64::reference {

inline std::string encode(const std::vector<unsigned char>& data) {
  const std::size_t n = data.size();
  std::string text;
  for (std::size_t i = 0; i < n; i += 3) {
    const unsigned char x = data[i];
    const unsigned char y = i + 1 < n ? data[i + 1] : 0;
    const unsigned char z = i + 2 < n ? data[i + 2] : 0;
    text += rules::Char1(x);
    text += rules::Char2(x, y);
    text += i + 1 < n ? rules::Char3(y, z) : rules::kPad;
    text += i + 2 < n ? rules::Char4(z) : rules::kPad;
  }
  return text;
}

inline std::vector<unsigned char> decode(const std::string& text) {
  const std::size_t length = text.size();
  std::vector<unsigned char> bytes(3 * (length / 4));
  // Reading past the text or storing past the result is what fails.
  auto value = [&](std::size_t i) -> unsigned {
    if (i >= length) throw std::out_of_range(rules::kInvalidSubscript);
    return rules::ValueOf(static_cast<unsigned char>(text[i]));
  };
  auto store = [&](std::size_t i, unsigned char byte) {
    if (i >= bytes.size()) throw std::out_of_range(rules::kInvalidSubscript);
    bytes[i] = byte;
  };
  for (std::size_t pos = 0, g = 0; pos < length; pos += 4, ++g) {
    const unsigned a = value(pos);
    const unsigned b = value(pos + 1);
    store(3 * g, rules::Byte1(a, b));
    const unsigned c = value(pos + 2);
    if (c >= 64) {
      bytes.resize(3 * g + 1);
      continue;
    }
    store(3 * g + 1, rules::Byte2(b, c));
    const unsigned d = value(pos + 3);
    if (d >= 64) {
      bytes.resize(3 * g + 2);
      continue;
    }
    store(3 * g + 2, rules::Byte3(c, d));
  }
  return bytes;
}

}  // namespace base64::reference
