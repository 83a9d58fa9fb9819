// The managed runtime's base64 reader, rule by rule (see
// platform/dotnet/system_convert.h), as the fuzz targets' reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pelvane_fuzz {

inline int Base64Value(char16_t c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Base64 as the runtime reads it: blanks (tab, LF, CR, space) go first;
// what is left is a multiple of four characters of the alphabet with at most
// two '=' at its very end. Returns false for text it rejects.
inline bool FromBase64Reference(const std::u16string& text, std::vector<unsigned char>& bytes) {
  std::u16string kept;
  for (const char16_t c : text) {
    if (c != u'\t' && c != u'\n' && c != u'\r' && c != u' ') kept += c;
  }
  if (kept.size() % 4 != 0) return false;
  std::size_t padding = 0;
  while (padding < kept.size() && kept[kept.size() - 1 - padding] == u'=') ++padding;
  if (padding > 2) return false;
  const std::size_t data = kept.size() - padding;
  std::uint32_t bits = 0;
  int count = 0;
  bytes.clear();
  for (std::size_t i = 0; i < data; ++i) {
    const int v = Base64Value(kept[i]);
    if (v < 0) return false;
    bits = bits << 6 | static_cast<std::uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<unsigned char>(bits >> count));
      bits &= (1u << count) - 1;
    }
  }
  return true;
}

}  // namespace pelvane_fuzz
