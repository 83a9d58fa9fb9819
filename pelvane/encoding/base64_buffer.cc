// The buffer forms of base64, the ones on the program's hot paths.
//
// Both run whole groups through the block kernels (base64_kernels.h). The
// decoder's kernel stops before any group with a character outside the
// alphabet; such a group takes the exact rules here (base64_reference.h
// states them plainly, and the tests hold this code to it), and the kernel
// goes on after it.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "pelvane/encoding/base64.h"
#include "pelvane/encoding/base64_rules.h"
#include "pelvane/platform/base64_kernels.h"

namespace base64 {

namespace kernels = pelvane::platform::base64_kernels;

namespace {

[[noreturn]] void ThrowInvalidSubscript() {
  throw std::out_of_range(rules::kInvalidSubscript);
}

// A group that another group follows: it must give all three bytes. A
// character outside the alphabet in the first two places enters with 255.
void DecodeInnerGroup(const unsigned char* in, unsigned char* out) {
  const unsigned a = rules::ValueOf(in[0]), b = rules::ValueOf(in[1]);
  const unsigned c = rules::ValueOf(in[2]), d = rules::ValueOf(in[3]);
  // Cut short here, the result would have no room for the next group.
  if (c >= 64 || d >= 64) ThrowInvalidSubscript();
  out[0] = rules::Byte1(a, b);
  out[1] = rules::Byte2(b, c);
  out[2] = rules::Byte3(c, d);
}

// The last group; returns how many bytes it gives (1 to 3).
std::size_t DecodeLastGroup(const unsigned char* in, unsigned char* out) {
  const unsigned a = rules::ValueOf(in[0]), b = rules::ValueOf(in[1]);
  const unsigned c = rules::ValueOf(in[2]), d = rules::ValueOf(in[3]);
  out[0] = rules::Byte1(a, b);
  if (c >= 64) return 1;
  out[1] = rules::Byte2(b, c);
  if (d >= 64) return 2;
  out[2] = rules::Byte3(c, d);
  return 3;
}

}  // namespace

std::string encode(const std::vector<unsigned char>& data) {
  std::string text((data.size() + 2) / 3 * 4, '\0');
  kernels::EncodeText(data.data(), data.size(), text.data());
  return text;
}

std::vector<unsigned char> decode(const std::string& text) {
  // A last group that lacks characters would store past the result; fail
  // before reading any of it.
  if (text.size() % 4 != 0) ThrowInvalidSubscript();
  const std::size_t groups = text.size() / 4;
  std::vector<unsigned char> bytes(3 * groups);
  if (groups == 0) return bytes;
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  unsigned char* out = bytes.data();
  const std::size_t last = groups - 1;
  std::size_t g = 0;
  while (g < last) {
    g += kernels::DecodeGroups(in + 4 * g, last - g, out + 3 * g);
    if (g < last) {
      DecodeInnerGroup(in + 4 * g, out + 3 * g);
      ++g;
    }
  }
  bytes.resize(3 * last + DecodeLastGroup(in + 4 * last, out + 3 * last));
  return bytes;
}

std::shared_ptr<std::vector<unsigned char>> decode_shared(
    const std::string& text) {
  return std::make_shared<std::vector<unsigned char>>(decode(text));
}

}  // namespace base64
