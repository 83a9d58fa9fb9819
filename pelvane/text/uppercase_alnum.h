// Reducing a text to upper-case ASCII letters and digits.
//
// `OnlyUppercaseLettersOrDigits` removes, in place, every byte other than
// 'A'-'Z', 'a'-'z' and '0'-'9' (see IsLetterOrDigit: accented letters of the
// upper half go too), keeping the order of the rest, then upper-cases what is
// left. The string then holds only 'A'-'Z' and '0'-'9'.
#pragma once

#include <string>

void OnlyUppercaseLettersOrDigits(std::string& TheString);
