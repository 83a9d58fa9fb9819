/*
 * Gives a string's first or last character as a one-character string.
 */
#include "pelvane/text/front_back.h"

std::string sfront(const std::string& s) {
  return s.empty() ? std::string() : std::string(1, s.front());
}

std::string sback(const std::string& s) {
  return s.empty() ? std::string() : std::string(1, s.back());
}
