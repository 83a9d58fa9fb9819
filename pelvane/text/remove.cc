#include "pelvane/text/remove.h"

#include "pelvane/text/char_class.h"
#include "pelvane/text/trim.h"

std::string& remove(std::string& s, char ch) {
  std::erase(s, ch);
  return s;
}

void ToSingleLine(std::string& TheString, char cCRLFReplacement,
                  bool bTrimBlanks) {
  if (TheString.empty()) return;
  // One pass: replace a carriage return, then keep the byte unless it is a
  // control byte (the replacement included).
  auto out = TheString.begin();
  for (char c : TheString) {
    if (c == '\r') c = cCRLFReplacement;
    if (!IsCharacterControl(c)) *out++ = c;
  }
  TheString.erase(out, TheString.end());
  if (bTrimBlanks) trim(TheString, ' ');
}
