/*
 * Splits a string into fields at each occurrence of a delimiter byte.
 */
#include "pelvane/text/split.h"

#include <cstddef>

std::vector<std::string> split(const std::string& s, char delimiter) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  // Ending at the size means a trailing delimiter opens no empty field.
  while (start < s.size()) {
    const std::size_t end = s.find(delimiter, start);
    if (end == std::string::npos) {
      fields.emplace_back(s, start);
      break;
    }
    fields.emplace_back(s, start, end - start);
    start = end + 1;
  }
  return fields;
}
