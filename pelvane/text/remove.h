// Removing characters from a `std::string`, in place.
//
// Bytes are compared exactly; a NUL is an ordinary character of a
// `std::string`. The characters that stay keep their order.
#pragma once

#include <string>

// Erases every occurrence of `ch`; returns a reference to `s`.
std::string& remove(std::string& s, char ch);

// Makes `TheString` fit on one line: every carriage return becomes
// `cCRLFReplacement`, then every control byte (0x00-0x1F, see
// IsCharacterControl) is removed, the replacements too when they are control
// bytes themselves. So CR LF leaves one replacement and a lone LF leaves
// nothing. With `bTrimBlanks`, leading and trailing spaces are then trimmed.
void ToSingleLine(std::string& TheString, char cCRLFReplacement,
                  bool bTrimBlanks);
