// Slow, obviously correct forms of the base64 encoders and decoders, kept
// beside the fast ones; the tests hold the fast forms to these on random and
// mutated inputs. Each step below is one rule of a form, in order: the
// buffer forms with every read and store checked, the string and stream
// forms one character at a time (the streams through their own
// single-character read and write). Internal; not installed.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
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

// The string encoder's text: line breaks after every 15th complete group.
inline std::string encode_lines(const std::string& input) {
  std::string text;
  std::size_t p = 0;
  rules::EncodeLines(
      [&](unsigned char& byte) {
        if (p == input.size()) return false;
        byte = static_cast<unsigned char>(input[p++]);
        return true;
      },
      [&text](char c) { text.push_back(c); });
  return text;
}

// The string decoder: characters passed over between groups and after a
// group's first three characters; each byte written once an accepted
// character follows the characters it comes from.
inline bool decode_string(const std::string& input, std::string& output) {
  const std::size_t n = input.size();
  output.clear();
  std::size_t p = 0;
  auto at = [&input](std::size_t i) {
    return static_cast<unsigned char>(input[i]);
  };
  auto more = [&] {
    while (p < n && !rules::IsAccepted(at(p))) ++p;
    return p < n;
  };
  auto put = [&output](unsigned char byte) {
    output.push_back(static_cast<char>(byte));
  };
  for (;;) {
    if (!more()) return true;
    const unsigned a = rules::ValueOf(at(p++));
    if (!more()) return false;
    const unsigned b = rules::ValueOf(at(p++));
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

// The stream encoder, one character at a time through the streams.
inline bool encode_stream(std::istream& input, std::ostream& output) {
  input.clear();
  input.seekg(0);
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

// The stream decoder: characters passed over before each character of a
// group, bytes written as soon as their characters are found.
inline bool decode_stream(std::istream& input, std::ostream& output) {
  input.clear();
  input.seekg(0);
  auto next = [&input](unsigned char& c) {
    char ch;
    while (input.get(ch)) {
      c = static_cast<unsigned char>(ch);
      if (rules::IsAccepted(c)) return true;
    }
    return false;
  };
  auto put = [&output](unsigned char byte) {
    output.put(static_cast<char>(byte));
  };
  unsigned char first, second, third, fourth;
  for (;;) {
    if (!next(first)) return true;
    if (!next(second)) return false;
    const unsigned a = rules::ValueOf(first);
    const unsigned b = rules::ValueOf(second);
    put(rules::Byte1(a, b));
    if (!next(third)) return false;
    if (third == rules::kPad) return true;
    const unsigned c = rules::ValueOf(third);
    put(rules::Byte2(b, c));
    if (!next(fourth)) return false;
    if (fourth == rules::kPad) return true;
    put(rules::Byte3(c, rules::ValueOf(fourth)));
  }
}

}  // namespace base64::reference
