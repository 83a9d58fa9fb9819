#include "pelvane/text/tokenize.h"

#include <cstddef>
#include <cstring>

namespace {

// Whether `pos` indexes a character of `text`. Only the first pos + 1 bytes
// are looked at, so a position far past a short text reads nothing behind its
// NUL, and a caller walking a long text does not pay for measuring all of it.
bool IsInsideText(const char* text, std::size_t pos) {
  return ::strnlen(text, pos + 1) > pos;
}

// The first position from `pos` that is not the separator; it stops at the
// NUL even when the separator is NUL.
std::size_t SkipSeparators(const char* text, std::size_t pos, char separator) {
  while (text[pos] != '\0' && text[pos] == separator) ++pos;
  return pos;
}

}  // namespace

std::string GoToNextWord(const char* vcInput, int& To, char cSeparatore,
                         bool bIncludeCharSep) {
  if (To < 0) return {};
  std::size_t pos = static_cast<std::size_t>(To);
  if (!IsInsideText(vcInput, pos)) return {};

  if (!bIncludeCharSep) {
    if (vcInput[pos] == cSeparatore) {
      // The separator that closed the previous field.
      if (vcInput[pos + 1] == '\0') return {};  // a final separator: stay on it
      if (pos == 0) {
        To = 1;  // a leading separator closes an empty first field
        return {};
      }
      ++pos;
      if (vcInput[pos] == cSeparatore) {
        To = static_cast<int>(pos);  // two separators in a row: empty field
        return {};
      }
    }
  } else {
    pos = SkipSeparators(vcInput, pos, cSeparatore);
    if (vcInput[pos] == '\0') {
      To = static_cast<int>(pos);
      return {};
    }
  }

  const std::size_t start = pos;
  // The first character is taken whatever it is: it is never the separator.
  do {
    ++pos;
  } while (vcInput[pos] != '\0' && vcInput[pos] != cSeparatore);
  if (bIncludeCharSep) {
    pos = SkipSeparators(vcInput, pos, cSeparatore);
  }
  To = static_cast<int>(pos);
  return std::string(vcInput + start, pos - start);
}

std::string GoToPrevWord(const char* vcInput, int& To, char cSeparatore) {
  if (To <= 0) return {};
  std::size_t pos = static_cast<std::size_t>(To);
  // `To` may equal the length (read the last word) but not exceed it.
  if (::strnlen(vcInput, pos) < pos) return {};
  if (vcInput[pos] == '\0') --pos;

  while (pos > 0 && vcInput[pos] == cSeparatore) --pos;
  const std::size_t last = pos;
  if (last == 0 && vcInput[0] == cSeparatore) {
    To = 0;
    return {};
  }
  while (pos > 0 && vcInput[pos] != cSeparatore) --pos;
  const std::size_t first = vcInput[pos] == cSeparatore ? pos + 1 : pos;
  To = static_cast<int>(pos);
  return std::string(vcInput + first, last - first + 1);
}
