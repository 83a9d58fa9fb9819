/*
 * Pads a string to `len` with `ch` at either end, never shortening it.
 */
#include "pelvane/text/pad.h"

std::string& add_left_pad(std::string& s, unsigned int len, char ch) {
  if (s.size() < len) s.insert(0, len - s.size(), ch);
  return s;
}

std::string& add_right_pad(std::string& s, unsigned int len, char ch) {
  if (s.size() < len) s.append(len - s.size(), ch);
  return s;
}
