/*
 * Drops every byte that IsLetterOrDigit rejects, then upper-cases the remaining bytes in place.
 */
#include "pelvane/text/uppercase_alnum.h"

#include "pelvane/text/case_map.h"
#include "pelvane/text/char_class.h"

void OnlyUppercaseLettersOrDigits(std::string& TheString) {
  std::erase_if(TheString, [](char c) { return IsLetterOrDigit(c) == 0; });
  makeUpper(TheString);
}
