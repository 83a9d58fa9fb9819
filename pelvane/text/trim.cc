#include "pelvane/text/trim.h"

#include <cstring>

char* ltrim(char* s, char ch) {
  if (ch == '\0') return s;  // the text ends at the first NUL: no run to cut
  std::size_t run = 0;
  while (s[run] == ch) ++run;
  if (run == 0) return s;
  // Moves the rest with its terminating NUL; the regions may overlap.
  std::memmove(s, s + run, std::strlen(s + run) + 1);
  return s;
}

char* rtrim(char* s, char ch) {
  const std::size_t length = std::strlen(s);
  std::size_t end = length;
  while (end > 0 && s[end - 1] == ch) --end;
  if (end != length) s[end] = '\0';
  return s;
}

char* trim(char* s, char ch) { return rtrim(ltrim(s, ch), ch); }

std::string& ltrim(std::string& s, char ch) {
  s.erase(0, s.find_first_not_of(ch));
  return s;
}

std::string& rtrim(std::string& s, char ch) {
  const std::size_t last = s.find_last_not_of(ch);
  s.erase(last == std::string::npos ? 0 : last + 1);
  return s;
}

std::string& trim(std::string& s, char ch) { return rtrim(ltrim(s, ch), ch); }

std::string trim(const char* pstr, char ch) {
  std::string result(pstr);
  trim(result, ch);
  return result;
}
