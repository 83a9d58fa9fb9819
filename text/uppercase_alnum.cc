/*
 * Drops every character IsLetterOrDigit rejects, then upper-cases the rest through makeUpper.
 */
#include "text/uppercase_alnum.h"

#include "text/case_map.h"
#include "text/char_class.h"

void OnlyUppercaseLettersOrDigits(std::string& TheString) {
  std::erase_if(TheString, [](char c) { return IsLetterOrDigit(c) == 0; });
  makeUpper(TheString);
}
